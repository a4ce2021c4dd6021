// The rule by which COMPARE STRING orders texts (commands/compare_commands.cpp),
// for the commands and their tests.
#pragma once

#include <cstdint>
#include <string_view>

// -1, 0 or 1 as `a` sorts before, equals or sorts after `b`, byte by byte as
// unsigned values; a text sorts before every longer text it begins.
int32_t kpCompareTexts(std::string_view a, std::string_view b);
