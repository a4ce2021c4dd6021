// The run-time errors of gaggles, raised as kpRuntimeException.
#pragma once

#include <cstdint>
#include <string>

enum kpGaggleError : int32_t {
  kpGaggleKilled = 8,    // the number names no live gaggle
  kpGaggleRegisterEmpty = 9,
  kpGaggleNoItem = 10,   // named by the 1-based item number
  kpGaggleNoMemory = 11,
  kpGaggleTooLarge = 12,
};

// Throws the run-time error `code`; a non-empty name becomes the error's name.
[[noreturn]] void kpRaiseGaggleError(int32_t code, const std::string& name = {});
