// The task calls: EXECUTE SUB-TASK calls a task in the same process (the
// caller resumes after the call when the sub-task's record is popped),
// EXECUTE PROCESS-TASK starts a task as a new process, and END SUB-TASK ends
// a sub-task, copying its in/out parameters and its AC back to the caller.
//
// A call's parameter text is a task name, then optionally its arguments in
// parentheses, separated by commas: box names, TRUE, FALSE, numbers or
// double-quoted texts. The argument count is checked against the task's
// parameters when the call runs.
//
// The calls need the process of the record they run on; in a record without
// one (the goal check) they return -2.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/command.h"
#include "engine/data.h"

class kpClassRegistry;

// What both task calls hold: the Task operand and the argument cells.
class kpTaskCallCommand : public kpCommand {
 public:
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;

 protected:
  // The called task, after the argument count was checked against its
  // parameters: null with -2 in *result (after the "Too many" or "Too few"
  // message, while messages are on) when they differ or the operand is
  // refused; null with line + 1 in *result when the index names no task.
  kpTask* CalledTask(kpActivationRecord* record, int32_t too_many_id, int32_t too_few_id, int32_t* result) const;
  // The argument cells; null when there are none.
  const kpData* Arguments() const { return arguments.empty() ? nullptr : arguments.data(); }
  // Whether the parse left a cell for every argument.
  bool HasArgumentCells() const { return argumentCount >= 0 && arguments.size() >= static_cast<size_t>(argumentCount); }

  kpData taskCell;
  std::vector<kpData> arguments;
  int32_t argumentCount = 0;
};

class kpEXECUTESUBTASKCommand : public kpTaskCallCommand {
 public:
  KP_COMMAND_CLASS(kpEXECUTESUBTASKCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

class kpEXECUTEOBJECTTASKCommand : public kpTaskCallCommand {
 public:
  KP_COMMAND_CLASS(kpEXECUTEOBJECTTASKCommand)
  int32_t Execute(kpActivationRecord* record) override;
};

// Refused (with its message, while messages are on) in the task "main"; in
// any other task its parameter text is ignored.
class kpENDSUBTASKCommand : public kpCommand {
 public:
  KP_COMMAND_CLASS(kpENDSUBTASKCommand)
  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;
};

// Registers the three classes (called by kpRegisterSystemCommands, host/system_parts.cpp).
void kpRegisterTaskCommands(kpClassRegistry& registry);
