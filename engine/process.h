// kpProcess: one concurrent process of a Kelpie program: its state, the
// commands counted towards its slice of 100, the breakpoint flag, its stack of
// task calls and its name ("Process #" + a number, then a role).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/activation_stack.h"
#include "platform/window_handle.h"

class kpActivationRecord;
class kpData;
class kpRunTime;

class kpProcess {
 public:
  // States. No other value is used.
  static constexpr int32_t kEnded = 0;      // the program is to end; never runs again
  static constexpr int32_t kDead = 1;       // finished; the next pass removes it
  static constexpr int32_t kSleeping = 2;   // at construction, and after SLEEP MAIN
  static constexpr int32_t kListening = 4;  // a conversation read is pending
  static constexpr int32_t kRunning = 5;
  static constexpr int32_t kRunningSliceEnds = 6;  // the slice ends after the current command

  // Commands per time slice.
  static constexpr int32_t kSliceLength = 100;

  // State 2, count 0, flag 0, empty stack, empty name.
  kpProcess();
  virtual ~kpProcess();
  kpProcess(const kpProcess&) = delete;
  kpProcess& operator=(const kpProcess&) = delete;

  // Runs commands of the top record until the process has run its 100, changes
  // state, finishes, reaches a breakpoint or the pass running has done its
  // work (kpWorkMeter::OverBudget, after a command that left it running). 1 when it stopped before a
  // breakpoint's command, else 0. The arguments are not used. Run-time errors
  // of the commands pass through to the caller.
  int32_t ExecuteTimeSlice(platform::WindowHandle window, kpRunTime* run_time);
  // Runs one command of the top record for the debugger (breakpoints are not
  // consulted): 0 after it, 1 when the command is not to be stepped over, 2
  // when the process can't be stepped or the command failed, -4 without a
  // record, or what the other processes' turn gave (RunOtherProcesses of the
  // top record's run time) when it ran first and gave anything but 3.
  int32_t ExecuteOneCommand();

  // The name of the top record's task; empty when the stack is empty.
  std::string GetCurrentTaskName() const;
  // The top record's current line (moved past marker lines); -1 when the stack is empty.
  int32_t GetCurrentLine();

  // Pushes the process's first record: its AC becomes a copy of `value`, or
  // empty without one.
  void StartActivationRecord(std::unique_ptr<kpActivationRecord> record, const kpData* value);
  // Pushes a sub-task's record (nothing for null), its AC left alone. Raises
  // kLowMemory when the calls are already kActivationStack::kMaxDepth deep.
  void PushActivationRecord(std::unique_ptr<kpActivationRecord> record);
  // The record at that depth from the top (0 the innermost call); null when none.
  kpActivationRecord* GetActivationRecord(int32_t depth) const { return stack_.Get(depth); }
  kpActivationRecord* GetTopRecord() const { return stack_.Top(); }
  kpActivationStack& GetStack() { return stack_; }
  const kpActivationStack& GetStack() const { return stack_; }
  // See kpActivationStack::GetTaskNames.
  int32_t GetTaskNames(char** buffers, int32_t maximum, int32_t length, int32_t* longest) const {
    return stack_.GetTaskNames(buffers, maximum, length, longest);
  }

  const std::string& GetName() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  void AppendToName(std::string_view text) { name_ += text; }

  int32_t GetState() const { return state_; }
  void SetState(int32_t state) { state_ = state; }
  int32_t GetCommandCount() const { return commands_counted_; }
  void SetCommandCount(int32_t count) { commands_counted_ = count; }
  int32_t GetBreakReported() const { return break_reported_; }
  // Whether the last slice ended early because the pass had done its work
  // (kpWorkMeter): the process is still in its slice, and the next slice it
  // runs does the rest of its 100 commands.
  bool GetSliceCut() const { return slice_cut_; }

 private:
  int32_t state_ = kSleeping;
  int32_t commands_counted_ = 0;
  int32_t break_reported_ = 0;
  bool slice_cut_ = false;
  kpActivationStack stack_;
  std::string name_;
};
