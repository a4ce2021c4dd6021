// A command for the engine's own tests. The factory is told to make it for a
// command id (InstallTestCommand); its parameter text says what it does when
// it runs. Every run is logged (task, line, process name) before it acts.
//
//   "" or "count"    goes on with the next line
//   "listen"         its process waits for conversation input (state 4), as a read does
//   "slice-end"      state 6, as an object command that changed the playground
//   "sleep"          state 2
//   "stop"           returns -1 (stop the program)
//   "fail"           returns -2 (a refused operand)
//   "end"            returns the task's item count (ends the call)
//   "jump N"         returns N
//   "goto @NAME"     a marker operand (parsed by the factory), returns its line
//   "error N"        raises run-time error N
//   "call N"         pushes a call of task N on its own process (a sub-task call)
//   "spawn N"        starts task N as a new process (a process-task)
//   "click N ID"     starts task N as the click process of object ID
//   "key NAME"       presses the key NAME (rt_DoKeyDown)
//   "nested"         runs a scheduler pass from inside this one; logs its result
//   "clean-up"       asks the run time to clean up from inside the pass (as a
//                    host's Stop button inside a modal message loop would)
//   "refuse"         its parameter text does not parse
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/command.h"
#include "engine/data.h"

class kpCommandFactory;

namespace kptest {

struct CommandRun {
  std::string task;
  int32_t line = -1;
  std::string process;
  friend bool operator==(const CommandRun&, const CommandRun&) = default;
};

class EngineTestCommand : public kpCommand {
 public:
  KP_COMMAND_CLASS(EngineTestCommand)

  int32_t SetParameters(kpTask* task, std::string_view text, int32_t* cursor) override;
  int32_t Execute(kpActivationRecord* record) override;

 private:
  std::string action_;
  int32_t argument_ = 0;
  int32_t second_ = 0;
  std::string name_;
  kpData marker_;
};

// The id the tests give the command unless they say otherwise.
inline constexpr int32_t kTestCommandId = 1;
// An id that no command of the table has (the factory refuses it).
inline constexpr int32_t kUnassignedCommandId = 84;

// Registers the class (once) and makes the factory create it for `id`.
void InstallTestCommand(kpCommandFactory& factory, int32_t id = kTestCommandId);

// Every run since the last ClearRuns, in order.
std::vector<CommandRun>& Runs();
void ClearRuns();
// The results of the "nested" passes.
std::vector<int32_t>& NestedResults();

}  // namespace kptest
