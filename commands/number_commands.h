// The arithmetic of the number commands (commands/number_commands.cpp), on
// exact results, and RANDOM NUMBER's range, for the commands and their tests.
#pragma once

#include <cstdint>
#include <optional>

// The arithmetic rules, on exact results: nothing when the result leaves the
// 32-bit range, or for a zero divisor (DIVIDE, REMAINDER).
std::optional<int32_t> kpAddNumbers(int32_t a, int32_t b);
std::optional<int32_t> kpSubtractNumbers(int32_t a, int32_t b);
std::optional<int32_t> kpMultiplyNumbers(int32_t a, int32_t b);
std::optional<int32_t> kpDivideNumbers(int32_t a, int32_t b);
std::optional<int32_t> kpRemainderNumbers(int32_t a, int32_t b);

// low + (r mod size of low..high), the bounds taken in either order.
int32_t kpRandomInRange(int32_t low, int32_t high, int32_t r);
