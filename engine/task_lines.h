// The parallel arrays in which a host hands over the lines of one task, and
// the plain lists of names beside them. They are only views: nothing here owns
// the arrays. A null text inside an array reads as the empty text.
#pragma once

#include <cstdint>
#include <string_view>

// One task's lines, indexed by line 0 .. count - 1: the command id (1..101, or
// -1 for a marker line and an empty instruction line), the parameter text, the
// marker name ("" on an instruction line) and the breakpoint flag.
struct kpTaskLines {
  const int32_t* command_ids = nullptr;
  const char* const* parameters = nullptr;
  const char* const* markers = nullptr;
  const int32_t* break_flags = nullptr;  // not used by the syntax checks
  int32_t count = 0;

  // A count that is not negative, and every array that is read present when
  // there is anything to read (break flags only when `with_break_flags`).
  bool IsUsable(bool with_break_flags) const;
  int32_t CommandId(int32_t line) const { return command_ids[line]; }
  std::string_view Parameter(int32_t line) const { return Text(parameters, line); }
  std::string_view Marker(int32_t line) const { return Text(markers, line); }
  int32_t BreakFlag(int32_t line) const { return break_flags != nullptr ? break_flags[line] : 0; }

  static std::string_view Text(const char* const* texts, int32_t i) {
    return texts[i] != nullptr ? std::string_view(texts[i]) : std::string_view();
  }
};

// A list of names (box names, task names, folders).
struct kpNameList {
  const char* const* names = nullptr;
  int32_t count = 0;

  bool IsUsable() const { return count >= 0 && (count == 0 || names != nullptr); }
  std::string_view Name(int32_t i) const { return kpTaskLines::Text(names, i); }
};

// A sub-task's parameters: names and in/out flags (non-zero for in/out).
struct kpParameterList {
  const char* const* names = nullptr;
  const int32_t* in_out = nullptr;
  int32_t count = 0;

  bool IsUsable() const { return count >= 0 && (count == 0 || (names != nullptr && in_out != nullptr)); }
  std::string_view Name(int32_t i) const { return kpTaskLines::Text(names, i); }
};
