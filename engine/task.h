// kpTask: one task of a Kelpie program ("main", a sub-task or the goal-check
// task) in its loaded form: a command object per instruction line, the
// task's markers with the line each stands for, its boxes and parameters, and
// a breakpoint flag per line. Built from the parallel arrays of a host
// (engine/task_lines.h) through the run time's command factory, or only
// syntax-checked.
//
// A loaded task is decoded once: each line knows the line the walk past
// markers reaches from it and that line's command, so running a line, or
// asking for its breakpoint, reads one entry and walks nothing.
//
// Every load or check starts from an empty task, so a task may be loaded or
// checked again. A line whose command was refused by the factory, or that a
// failed load never reached, is broken: it is never run, and reaching it
// behaves as reaching no command.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/task_lines.h"

class kpCommand;
class kpCommandFactory;
class kpHashTable;
class kpNameTable;

class kpTask {
 public:
  kpTask();
  ~kpTask();
  kpTask(const kpTask&) = delete;
  kpTask& operator=(const kpTask&) = delete;

  // ---- Loading (0, or -2 when the task did not load) ----
  // Main task: turns the factory's show-errors flag on, then loads.
  int32_t LoadMain(kpCommandFactory& factory, std::string_view name, const kpTaskLines& lines,
                   const kpNameList& boxes);
  // Sub-task with parameters (a parameter named like a box or an earlier
  // parameter fails with the "Duplicate received box(es) in" message).
  int32_t LoadSub(kpCommandFactory& factory, std::string_view name, const kpTaskLines& lines,
                  const kpParameterList& parameters, const kpNameList& boxes);
  // Goal-check task: its command lines are made with messages off; the flag
  // is turned on again afterwards.
  int32_t LoadTadah(kpCommandFactory& factory, std::string_view name, const kpTaskLines& lines,
                    const kpNameList& boxes);

  // ---- Syntax checks: -1 when all passes, else the index of the first
  // failing element within its own list (a box name, a parameter or a line);
  // -2 when the arrays are unusable. No line is kept (item count 0). ----
  int32_t CheckMain(kpCommandFactory& factory, std::string_view name, const kpTaskLines& lines,
                    const kpNameList& boxes);
  int32_t CheckSub(kpCommandFactory& factory, std::string_view name, const kpTaskLines& lines,
                   const kpParameterList& parameters, const kpNameList& boxes);

  // ---- Walking the lines ----
  // 0 with the first runnable command at or after `line`, the line moved to
  // it. -2 with a null command otherwise: the line is negative or at or past
  // the item count (unchanged), only marker lines follow (the line is left at
  // the item count), or the walk reached a broken line (the line is left there).
  int32_t GetCommand(int32_t& line, kpCommand*& command) const {
    command = nullptr;
    if (line < 0 || line >= static_cast<int32_t>(decoded_.size())) return -2;
    const DecodedLine& decoded = decoded_[static_cast<size_t>(line)];
    line = decoded.reached;
    if (decoded.command == nullptr) return -2;
    command = decoded.command;
    return 0;
  }
  // The same walk; the break flag of the command line reached, 0 when none.
  int32_t GetCommandBreakFlag(int32_t& line) const;
  void SetBreakFlag(int32_t line, int32_t flag);
  int32_t GetBreakFlag(int32_t line) const;
  // Whether any line has a break flag set (a task without one is never
  // stopped at, so the scheduler need not ask line by line).
  bool HasBreakpoints() const { return breakpoints_ != 0; }

  // ---- What the parsers, task calls and the debugger read ----
  const std::string& GetName() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  int32_t GetItemCount() const { return static_cast<int32_t>(items_.size()); }
  // The command object of a line: null for a marker line, a line out of range,
  // and a line whose id has no command class.
  kpCommand* GetItem(int32_t line) const;
  // Whether the line holds a command that parsed (it may be run).
  bool IsRunnable(int32_t line) const;
  // Boxes by index: the task's boxes, then its parameters.
  kpNameTable& GetBoxTable() { return *box_table_; }
  const kpNameTable& GetBoxTable() const { return *box_table_; }
  // Marker name ("@" + name as the lines spell it) to line index.
  kpHashTable& GetMarkerTable() { return *marker_table_; }
  const kpHashTable& GetMarkerTable() const { return *marker_table_; }
  int32_t GetParameterCount() const { return static_cast<int32_t>(parameter_box_numbers_.size()); }
  // The box index of parameter i; -1 outside the parameters.
  int32_t GetParameterBoxNumber(int32_t i) const;
  const int32_t* GetParameterBoxNumbers() const;
  // Non-zero when parameter i is an in/out parameter; 0 outside the parameters.
  int32_t GetInOutFlag(int32_t i) const;
  bool HasInOutParameters() const;

 private:
  enum class Line : uint8_t { kMarker, kCommand, kBroken };
  // What the walk from a line finds: the first line at or after it that is
  // not a marker line (the item count when only markers follow), and its
  // command when that line is runnable (null otherwise).
  struct DecodedLine {
    int32_t reached = 0;
    kpCommand* command = nullptr;
  };

  // Forgets everything a load or check has built.
  void Reset(std::string_view name);
  // Sizes the box table and adds the boxes; with `refuse_duplicates` the index
  // of the first repeated name (after its message), else -1.
  int32_t AddBoxes(kpCommandFactory& factory, const kpNameList& boxes, int32_t parameter_count,
                   bool refuse_duplicates);
  // Adds the parameters after the boxes: -1, or the index of the first one
  // whose name is taken (after its message).
  int32_t AddParameters(kpCommandFactory& factory, const kpParameterList& parameters);
  // Enters every marker: -1, or the line of the first repeated one.
  int32_t DefineMarkers(kpCommandFactory& factory, const kpTaskLines& lines);
  // Creates the commands: -1, or the first line the factory refused. With
  // `keep` the commands become the task's items; otherwise each is destroyed.
  int32_t CreateCommands(kpCommandFactory& factory, const kpTaskLines& lines, bool keep);
  int32_t Load(kpCommandFactory& factory, std::string_view name, const kpTaskLines& lines,
               const kpParameterList* parameters, const kpNameList& boxes, bool tadah);
  int32_t Check(kpCommandFactory& factory, std::string_view name, const kpTaskLines& lines,
                const kpParameterList* parameters, const kpNameList& boxes);
  int32_t LoadLines(kpCommandFactory& factory, const kpTaskLines& lines, const kpParameterList* parameters,
                    const kpNameList& boxes, bool tadah);
  // Builds the decoded lines from the kinds and items of the lines.
  void Decode();

  std::unique_ptr<kpHashTable> marker_table_;
  std::unique_ptr<kpNameTable> box_table_;
  std::vector<int32_t> parameter_box_numbers_;
  std::vector<int32_t> in_out_flags_;
  std::vector<std::unique_ptr<kpCommand>> items_;
  std::vector<Line> kinds_;
  std::vector<DecodedLine> decoded_;  // one per item once a load has ended
  std::vector<int32_t> break_flags_;  // empty when the load never got to them
  int32_t breakpoints_ = 0;           // lines whose break flag is not 0
  std::string name_;
};
