// kpActivationRecord: one running call of a task: the AC, the c-bit, the loop
// register, the gaggle register, the call's own local boxes with their
// parameter bindings, the current line and the calling record. Every command
// runs on one record, and reaches through it the run time it runs in (the
// scene, the conversation, the managers) and the boxes its operands name. kpLoopStack is the loop register: a stack of counts, so
// that loops nest and a sub-task's loops never touch its caller's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/data.h"
#include "engine/name_table.h"
#include "engine/task.h"

class kpProcess;
class kpRunTime;

class kpLoopStack {
 public:
  // Loops left by a jump keep their counts, so a program that leaves loops
  // forever would grow the stack without bound: deeper than this is kLowMemory.
  static constexpr size_t kMaxDepth = 100000;

  // A count below 1 raises kLoopCountTooSmall with the count as its name;
  // a push past kMaxDepth raises kLowMemory.
  void Push(int32_t count);
  // 0 when empty; otherwise the top loses 1 and is popped at 0; the count left.
  int32_t DecrementTop();
  // The top count, 0 when empty.
  int32_t Top() const;
  // Replaces the top count: 1 when the stack is not empty and count >= 1, else 0.
  int32_t SetTop(int32_t count);
  // The number of counts; with an array and a maximum above 0 also writes up
  // to `maximum` counts from the top.
  int32_t GetCounts(int32_t* counts, int32_t maximum) const;

 private:
  std::vector<int32_t> counts_;  // the top is the back
};

class kpActivationRecord {
 public:
  // Results of ExecuteCommand.
  static constexpr int32_t kGoOn = 0;
  static constexpr int32_t kFinished = 1;
  static constexpr int32_t kStopped = 2;
  static constexpr int32_t kFailed = -1;

  kpActivationRecord();
  ~kpActivationRecord();
  kpActivationRecord(const kpActivationRecord&) = delete;
  kpActivationRecord& operator=(const kpActivationRecord&) = delete;

  // Must run before the record is used: an empty AC and loop register, c-bit,
  // line and gaggle register 0, fresh empty copies of the task's boxes, the
  // parameter box numbers of the task, empty bindings. The global boxes are
  // the run time's; a call made without a run time (null: the engine's own
  // tests) uses those of the current value services.
  void InitActivationRecord(kpRunTime* run_time, kpTask* task, kpProcess* process, kpActivationRecord* caller);

  // Runs the command at the current line (moving past marker lines first):
  // kGoOn, kFinished (the call has ended: a command returned a line at or past
  // the item count, or only marker lines were left), kStopped (a command
  // returned -1) or kFailed (a command returned another negative line, or no
  // runnable command was found). The current line becomes the command's result.
  int32_t ExecuteCommand();
  // The current line after moving it past marker lines (it stays moved).
  int32_t GetCurrentLine();
  // The break flag of the current command line (after the same move); 0 when none.
  int32_t AtBreakpoint() {
    // Without a breakpoint in the task the line need not be looked at: the
    // command's run moves it past markers just the same.
    if (task_ == nullptr || !task_->HasBreakpoints()) return 0;
    return task_->GetCommandBreakFlag(current_line_);
  }
  // 0 when no command is left at the current line, or when it is READ-SCREEN
  // STRING, READ-SCREEN NUMBER or SLEEP MAIN; else 1.
  int32_t CanStepOver();

  // ---- Boxes ----
  // The cell of the box a Box reference names: a global box for scope 0, a
  // local box for any other scope. Null when it names no box (or is no Box
  // reference).
  kpData* BoxCell(const kpData& box_reference) {
    if (box_reference.GetType() != kpTypeBox) return nullptr;
    if (box_reference.GetScope() != 0) return local_boxes_->GetValue(box_reference.GetIndex());
    return global_boxes_ != nullptr ? global_boxes_->GetValue(box_reference.GetIndex()) : nullptr;
  }
  // The global boxes of the call; null when there are none.
  kpNameTable* GlobalBoxes() const { return global_boxes_; }
  // The local box's cell; null when the index names no box.
  kpData* GetBoxValue(int32_t index);
  // The name of the box a Box reference names: the global boxes for scope 0,
  // else the local boxes; "<unknown>" when it names none.
  std::string GetBoxName(const kpData& box_reference) const;
  int32_t GetBoxIndices(int32_t* indices, int32_t maximum) const;
  kpNameTable& LocalBoxes() { return *local_boxes_; }
  const kpNameTable& LocalBoxes() const { return *local_boxes_; }

  // ---- Parameters (task calls) ----
  // Binds argument i to parameter i, reading Box arguments in `resolve_in`
  // (the caller when null). A Box argument naming no box raises kBoxNotDefined; a
  // non-box for an in/out parameter raises kInOutNotABox. -2 when argument cells
  // are missing for a positive count, else 0. Arguments beyond the task's
  // parameters are not bound.
  int32_t BindArguments(const kpData* arguments, int32_t count, kpActivationRecord* resolve_in);
  // Copies every in/out parameter back into the box it was bound to, resolved
  // in the caller; nothing without a caller.
  void CopyBackParameters();
  int32_t GetParameterCount() const { return parameter_count_; }
  // The binding of parameter i (a Box reference, or type -1 for by value); null outside.
  const kpData* GetBinding(int32_t i) const;

  // ---- Loop register ----
  void PushLoopCount(int32_t count) { loop_stack_.Push(count); }
  int32_t DecrementLoopRegister() { return loop_stack_.DecrementTop(); }
  int32_t GetLoopRegister() const { return loop_stack_.Top(); }
  int32_t SetLoopRegister(int32_t count) { return loop_stack_.SetTop(count); }
  int32_t GetLoopCounts(int32_t* counts, int32_t maximum) const { return loop_stack_.GetCounts(counts, maximum); }

  // ---- Registers and links, read and written by the commands and the debugger ----
  kpData& AC() { return *ac_; }
  const kpData& AC() const { return *ac_; }
  int32_t GetCBit() const { return c_bit_; }
  void SetCBit(int32_t c_bit) { c_bit_ = c_bit; }
  int32_t GetLine() const { return current_line_; }  // without the move past markers
  void SetCurrentLine(int32_t line) { current_line_ = line; }
  int32_t GetGaggleRegister() const { return gaggle_register_; }
  void SetGaggleRegister(int32_t gaggle) { gaggle_register_ = gaggle; }
  kpTask* GetTask() const { return task_; }
  kpProcess* GetProcess() const { return process_; }
  // The run time the call runs in; null for a call made without one.
  kpRunTime* GetRunTime() const { return run_time_; }
  kpActivationRecord* GetCaller() const { return caller_; }

 private:
  kpRunTime* run_time_ = nullptr;
  kpNameTable* global_boxes_ = nullptr;
  kpProcess* process_ = nullptr;
  kpTask* task_ = nullptr;
  std::unique_ptr<kpData> ac_;
  kpLoopStack loop_stack_;
  int32_t c_bit_ = 0;
  int32_t current_line_ = 0;
  int32_t gaggle_register_ = 0;
  std::unique_ptr<kpNameTable> local_boxes_;
  std::vector<kpData> bindings_;
  int32_t parameter_count_ = 0;
  std::vector<int32_t> parameter_box_numbers_;
  kpActivationRecord* caller_ = nullptr;
};
