/*
 * Gives the family bases their operand parsing by passing the text to the bound factory's parsers,
 * so SetFactory has to come before SetParameters. The parser's result is returned unchanged, and a
 * non-zero one makes CreateCommand mark the command unrunnable.
 */
#include "engine/command_families.h"

#include "engine/command_factory.h"

int32_t kpBoolCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  return GetFactory().ParseBoolean(task, text, &operand, kpStartCursor(cursor, local));
}

int32_t kpNUMBERCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  return GetFactory().ParseNumber(task, text, &operand, kpStartCursor(cursor, local));
}

int32_t kpBRANCHCommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  // ParseMarker takes no cursor; this call only sets the caller's to 0.
  kpStartCursor(cursor, local);
  return GetFactory().ParseMarker(task, text, &marker);
}

int32_t kpFILECommand::SetParameters(kpTask* task, std::string_view text, int32_t* cursor) {
  int32_t local = 0;
  return GetFactory().ParseString(task, text, &operand, kpStartCursor(cursor, local));
}

int32_t kpGaggleCommand::Execute(kpActivationRecord*) { return -2; }
