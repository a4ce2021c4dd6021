/*
 * Builds a task from a host's parallel arrays, or only checks their syntax, then answers questions
 * about its lines. Load and Check share the same steps in a fixed order: boxes, parameters,
 * markers, commands, so the names are in place before a command is made. Each step returns -1 or
 * the index it failed at; Load turns a failure into -2, while Check returns the index. Load ends
 * in Decode, which fills the table the walking methods read.
 */
#include "engine/task.h"

#include <limits>
#include <utility>

#include "engine/command.h"
#include "engine/command_factory.h"
#include "engine/data.h"
#include "engine/hash_table.h"
#include "engine/name_table.h"
#include "translator/translator.h"

namespace {

constexpr int32_t kMarkerBuckets = 16;
// Failing indices start at 0, so -1 can mean that a step passed, and also that a name has no box.
constexpr int32_t kNone = -1;

// Interface strings of the task loaders' messages.
constexpr int32_t kDuplicateBoxes = 372;     // "Duplicate box(es) in"
constexpr int32_t kDuplicateReceived = 373;  // "Duplicate received box(es) in"

// Load and Check call this before Reset, so unusable arrays leave the task's earlier content as it
// was.
bool Usable(const kpTaskLines& lines, bool with_break_flags, const kpParameterList* parameters,
            const kpNameList& boxes) {
  if (!lines.IsUsable(with_break_flags) || !boxes.IsUsable()) return false;
  if (parameters == nullptr) return true;
  // The sum is taken in 64 bits because it could overflow 32: 2147483647 parameters and 1 box give
  // 2147483648, which is refused.
  if (!parameters->IsUsable()) return false;
  // The box table holds the boxes and the parameters: their sum must be a count.
  return static_cast<int64_t>(parameters->count) + boxes.count <= std::numeric_limits<int32_t>::max();
}

// Adds a box with a new empty cell; its index, or -1 when the table is full.
int32_t AddEmptyBox(kpNameTable& table, std::string_view name) {
  // The cell stays owned here until Add has succeeded, so a refused cell is freed on return.
  auto cell = std::make_unique<kpData>();
  const int32_t index = table.Add(name, cell.get());
  if (index != -1) cell.release();  // the table owns it now
  return index;
}

}  // namespace

bool kpTaskLines::IsUsable(bool with_break_flags) const {
  if (count < 0) return false;
  if (count == 0) return true;
  return command_ids != nullptr && parameters != nullptr && markers != nullptr &&
         (!with_break_flags || break_flags != nullptr);
}

kpTask::kpTask() { Reset(""); }

// Defined here because deleting the tables and commands needs their complete types, which the
// header only declares.
kpTask::~kpTask() = default;

// Destroys the old tables and commands, so pointers and references obtained from the task earlier
// end here. decoded_ points into items_ and must be emptied along with it.
void kpTask::Reset(std::string_view name) {
  marker_table_ = std::make_unique<kpHashTable>(0);
  marker_table_->SetSize(kMarkerBuckets);
  marker_table_->SetMode(kpOwnNothing);
  box_table_ = std::make_unique<kpNameTable>(0);
  parameter_box_numbers_.clear();
  in_out_flags_.clear();
  items_.clear();
  kinds_.clear();
  decoded_.clear();
  break_flags_.clear();
  breakpoints_ = 0;
  name_ = name;
}

// ---- Loading ----------------------------------------------------------------

int32_t kpTask::LoadMain(kpCommandFactory& factory, std::string_view name, const kpTaskLines& lines,
                         const kpNameList& boxes) {
  return Load(factory, name, lines, nullptr, boxes, false);
}

int32_t kpTask::LoadSub(kpCommandFactory& factory, std::string_view name, const kpTaskLines& lines,
                        const kpParameterList& parameters, const kpNameList& boxes) {
  return Load(factory, name, lines, &parameters, boxes, false);
}

int32_t kpTask::LoadTadah(kpCommandFactory& factory, std::string_view name, const kpTaskLines& lines,
                          const kpNameList& boxes) {
  return Load(factory, name, lines, nullptr, boxes, true);
}

int32_t kpTask::Load(kpCommandFactory& factory, std::string_view name, const kpTaskLines& lines,
                     const kpParameterList* parameters, const kpNameList& boxes, bool tadah) {
  if (!Usable(lines, true, parameters, boxes)) return -2;
  if (!tadah) factory.SetShowErrors(1);
  Reset(name);
  // A load that stops early still leaves a task that can be walked.
  const int32_t result = LoadLines(factory, lines, parameters, boxes, tadah);
  Decode();
  return result;
}

int32_t kpTask::LoadLines(kpCommandFactory& factory, const kpTaskLines& lines, const kpParameterList* parameters,
                          const kpNameList& boxes, bool tadah) {
  items_.resize(static_cast<size_t>(lines.count));
  // Until its command is made, an instruction line is broken: a load that
  // stops early leaves the lines it never reached unrunnable.
  kinds_.resize(static_cast<size_t>(lines.count), Line::kBroken);
  for (int32_t line = 0; line < lines.count; ++line) {
    // Markers are set before any step can fail, so the walk passes over them even in a part the
    // load never reached.
    if (lines.CommandId(line) == -1) kinds_[static_cast<size_t>(line)] = Line::kMarker;
  }

  AddBoxes(factory, boxes, parameters != nullptr ? parameters->count : 0, false);
  if (parameters != nullptr && AddParameters(factory, *parameters) != kNone) return -2;
  if (DefineMarkers(factory, lines) != kNone) return -2;

  if (tadah) factory.SetShowErrors(0);
  const int32_t refused = CreateCommands(factory, lines, true);
  // Turned on before the result is tested, so a refused line cannot leave messages off.
  if (tadah) factory.SetShowErrors(1);
  if (refused != kNone) return -2;

  // Reached only when every command was accepted. After an earlier stop the vector is empty, so
  // GetBreakFlag gives 0 and SetBreakFlag does nothing.
  break_flags_.resize(static_cast<size_t>(lines.count));
  for (int32_t line = 0; line < lines.count; ++line) {
    const int32_t flag = lines.BreakFlag(line);
    break_flags_[static_cast<size_t>(line)] = flag;
    if (flag != 0) ++breakpoints_;
  }
  return 0;
}

// Goes from the last line to the first, carrying the nearest line that is not a marker. For
// marker, command, marker, broken, marker the reached lines are 1, 1, 3, 3, 5, and only the first
// two entries have a command.
void kpTask::Decode() {
  const auto count = static_cast<int32_t>(items_.size());
  decoded_.assign(items_.size(), DecodedLine{count, nullptr});
  DecodedLine reached{count, nullptr};
  for (int32_t line = count - 1; line >= 0; --line) {
    const auto at = static_cast<size_t>(line);
    if (kinds_[at] != Line::kMarker) {
      reached.reached = line;
      reached.command = kinds_[at] == Line::kCommand ? items_[at].get() : nullptr;
    }
    decoded_[at] = reached;
  }
}

// ---- Syntax checks ----------------------------------------------------------

int32_t kpTask::CheckMain(kpCommandFactory& factory, std::string_view name, const kpTaskLines& lines,
                          const kpNameList& boxes) {
  return Check(factory, name, lines, nullptr, boxes);
}

int32_t kpTask::CheckSub(kpCommandFactory& factory, std::string_view name, const kpTaskLines& lines,
                         const kpParameterList& parameters, const kpNameList& boxes) {
  return Check(factory, name, lines, &parameters, boxes);
}

// Stops at the first failure. The index alone does not tell which list it belongs to: 2 may be a
// box, a parameter or a line. The boxes and markers entered stay in the task afterwards, but no
// commands do.
int32_t kpTask::Check(kpCommandFactory& factory, std::string_view name, const kpTaskLines& lines,
                      const kpParameterList* parameters, const kpNameList& boxes) {
  if (!Usable(lines, false, parameters, boxes)) return -2;
  Reset(name);

  int32_t failed = AddBoxes(factory, boxes, parameters != nullptr ? parameters->count : 0, true);
  if (failed != kNone) return failed;
  if (parameters != nullptr) {
    failed = AddParameters(factory, *parameters);
    if (failed != kNone) return failed;
  }
  failed = DefineMarkers(factory, lines);
  if (failed != kNone) return failed;
  return CreateCommands(factory, lines, false);
}

// ---- The pieces of a load or check --------------------------------------------

int32_t kpTask::AddBoxes(kpCommandFactory& factory, const kpNameList& boxes, int32_t parameter_count,
                         bool refuse_duplicates) {
  box_table_->Init(boxes.count + parameter_count);
  for (int32_t i = 0; i < boxes.count; ++i) {
    const std::string_view box = boxes.Name(i);
    if (box_table_->Find(box) != kNone) {
      if (!refuse_duplicates) continue;  // a box named twice is one box
      factory.ParseError(kpTranslator::InterfaceString(kDuplicateBoxes) + " " + name_ + ".");
      return i;
    }
    AddEmptyBox(*box_table_, box);
  }
  return kNone;
}

// Both vectors are filled with defaults first, so a stop leaves valid entries. If the second of
// three parameters is a duplicate, 1 is returned and box numbers 1 and 2 stay -1. Each parameter
// joins the box table at once, which is how a later one of the same name is caught.
int32_t kpTask::AddParameters(kpCommandFactory& factory, const kpParameterList& parameters) {
  parameter_box_numbers_.assign(static_cast<size_t>(parameters.count), kNone);
  in_out_flags_.assign(static_cast<size_t>(parameters.count), 0);
  for (int32_t i = 0; i < parameters.count; ++i) {
    in_out_flags_[static_cast<size_t>(i)] = parameters.in_out[i];
    const std::string_view parameter = parameters.Name(i);
    if (box_table_->Find(parameter) != kNone) {
      factory.ParseError(kpTranslator::InterfaceString(kDuplicateReceived) + " " + name_ + ".");
      return i;
    }
    parameter_box_numbers_[static_cast<size_t>(i)] = AddEmptyBox(*box_table_, parameter);
  }
  return kNone;
}

// Goes by the marker text, not the command id. All markers are defined before the first command is
// made, including those further down.
int32_t kpTask::DefineMarkers(kpCommandFactory& factory, const kpTaskLines& lines) {
  for (int32_t line = 0; line < lines.count; ++line) {
    const std::string_view marker = lines.Marker(line);
    if (!marker.empty() && factory.DefineMarker(this, marker, line) != 0) return line;
  }
  return kNone;
}

// The factory is asked for every line, markers included, and the first non-zero result ends the
// loop. Without keep, each command is destroyed at the end of its turn.
int32_t kpTask::CreateCommands(kpCommandFactory& factory, const kpTaskLines& lines, bool keep) {
  for (int32_t line = 0; line < lines.count; ++line) {
    std::unique_ptr<kpCommand> command;
    const int32_t id = lines.CommandId(line);
    const int32_t result = factory.CreateCommand(this, id, lines.Parameter(line), command, line);
    if (keep) {
      const auto at = static_cast<size_t>(line);
      if (id == -1 && command == nullptr) {
        kinds_[at] = Line::kMarker;
      } else {
        // Runnable takes a zero result, an object and the object's own consent. A zero result
        // without an object, for an id other than -1, gives a broken line but does not stop the
        // load.
        kinds_[at] = result == 0 && command != nullptr && command->IsRunnable() ? Line::kCommand : Line::kBroken;
      }
      // The move empties command, so the kind must be settled first. A refused line's object, if
      // there is one, is kept too, before the loop ends.
      items_[at] = std::move(command);
    }
    if (result != 0) return line;
  }
  return kNone;
}

// ---- Walking the lines --------------------------------------------------------

int32_t kpTask::GetCommandBreakFlag(int32_t& line) const {
  kpCommand* command = nullptr;
  // The walk may move line even when it finds no command, so a caller getting 0 can still have a
  // changed index.
  if (GetCommand(line, command) != 0) return 0;
  return GetBreakFlag(line);
}

void kpTask::SetBreakFlag(int32_t line, int32_t flag) {
  if (line < 0 || line >= static_cast<int32_t>(break_flags_.size())) return;
  int32_t& kept = break_flags_[static_cast<size_t>(line)];
  // Adds the difference between new and old state: 0 to 5 adds one, 5 to 7 changes nothing, 7 to 0
  // takes one away.
  breakpoints_ += (flag != 0 ? 1 : 0) - (kept != 0 ? 1 : 0);
  kept = flag;
}

int32_t kpTask::GetBreakFlag(int32_t line) const {
  if (line < 0 || line >= static_cast<int32_t>(break_flags_.size())) return 0;
  return break_flags_[static_cast<size_t>(line)];
}

// The task keeps ownership. A broken line may still have an object, so test IsRunnable before
// running it.
kpCommand* kpTask::GetItem(int32_t line) const {
  if (line < 0 || line >= GetItemCount()) return nullptr;
  return items_[static_cast<size_t>(line)].get();
}

bool kpTask::IsRunnable(int32_t line) const {
  if (line < 0 || line >= GetItemCount()) return false;
  return kinds_[static_cast<size_t>(line)] == Line::kCommand;
}

// Can also be -1 for a valid i, when the load or check stopped among the parameters.
int32_t kpTask::GetParameterBoxNumber(int32_t i) const {
  if (i < 0 || i >= GetParameterCount()) return kNone;
  return parameter_box_numbers_[static_cast<size_t>(i)];
}

// Points into the task's own vector, with GetParameterCount() entries, until the next load or
// check.
const int32_t* kpTask::GetParameterBoxNumbers() const {
  return parameter_box_numbers_.empty() ? nullptr : parameter_box_numbers_.data();
}

int32_t kpTask::GetInOutFlag(int32_t i) const {
  if (i < 0 || i >= static_cast<int32_t>(in_out_flags_.size())) return 0;
  return in_out_flags_[static_cast<size_t>(i)];
}

bool kpTask::HasInOutParameters() const {
  for (const int32_t flag : in_out_flags_) {
    if (flag != 0) return true;
  }
  return false;
}
