// Scheduler passes through the library's exports (rt_Perform), each pass one
// full time slice of 100 commands of the main process. The figures are
// commands per second; an empty pass (no process left), a pass of the
// cheapest command (JUMP ALWAYS to itself) and a plain switch interpreter of
// the counting loop's five operations are the references.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/command_ids.h"
#include "host/npkp32.h"

namespace {

constexpr int64_t kCommandsPerPass = 100;

struct Line {
  int32_t id;
  const char* text;
  const char* marker;
};

// Sets the run time up with the one task "main" and a global box "i", loads
// the lines as the main task and checks that it runs.
void LoadMain(benchmark::State& state, const std::vector<Line>& lines) {
  static const int32_t translator = ml_InitTranslator("");
  (void)translator;
  const char* tasks[] = {"main"};
  const char* globals[] = {"i"};
  if (rt_InitRunTime("", nullptr, 0, nullptr, 0, nullptr, nullptr, 0, tasks, 1, globals, 1) != 0) {
    state.SkipWithError("set-up failed");
    return;
  }
  std::vector<int32_t> ids, breaks;
  std::vector<const char*> texts, markers;
  for (const Line& line : lines) {
    ids.push_back(line.id);
    texts.push_back(line.text);
    markers.push_back(line.marker);
    breaks.push_back(0);
  }
  rt_LoadMainTask(ids.data(), texts.data(), markers.data(), breaks.data(), static_cast<int32_t>(ids.size()),
                  nullptr, 0);
}

void RunPasses(benchmark::State& state, int64_t commands_per_pass) {
  for (auto _ : state) {
    const int32_t result = rt_Perform(nullptr, 0, 0, 0, 0, 0);
    if (result != 3) {
      state.SkipWithError("the pass did not run");
      break;
    }
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * commands_per_pass);
  rt_CleanUpRunTime();
}

// The counting loop: i := i + 1 until it reaches 1,000,000, then again from 0.
void BM_CountingLoopPass(benchmark::State& state) {
  LoadMain(state, {{-1, "", "@start"},
                   {kpCmdLoadNumber, "0", ""},
                   {kpCmdStoreBox, "i", ""},
                   {-1, "", "@loop"},
                   {kpCmdLoadBox, "i", ""},
                   {kpCmdAddNumber, "1", ""},
                   {kpCmdStoreBox, "i", ""},
                   {kpCmdCompareNumber, "1000000", ""},
                   {kpCmdJumpLess, "@loop", ""},
                   {kpCmdJumpAlways, "@start", ""}});
  RunPasses(state, kCommandsPerPass);
}
BENCHMARK(BM_CountingLoopPass);

// Reference: the cheapest command, a jump to itself, 100 times a pass.
void BM_JumpAlwaysPass(benchmark::State& state) {
  LoadMain(state, {{-1, "", "@top"}, {kpCmdJumpAlways, "@top", ""}});
  RunPasses(state, kCommandsPerPass);
}
BENCHMARK(BM_JumpAlwaysPass);

// Reference: a pass with no process left to run.
void BM_EmptyPass(benchmark::State& state) {
  LoadMain(state, {{-1, "", "@only"}});
  rt_Perform(nullptr, 0, 0, 0, 0, 0);  // the main process finishes and is removed
  RunPasses(state, 0);
}
BENCHMARK(BM_EmptyPass);

// ---- Reference: a plain switch interpreter of the counting loop -------------
//
// The same five operations on cells of four 32-bit words (scope, type, index,
// number) with the same checks as the run time's commands: the box is there
// and holds a value, the operand and the AC are Numbers, the sum stays in 32
// bits; the jump reads the c-bit. A failed check throws, as a run-time error
// does. 100 operations a pass, like a slice.

struct PlainCell {
  int32_t scope = 0;
  int32_t type = 0;
  int32_t index = 0;
  int32_t number = 0;
};

enum class PlainOp : int32_t { kLoadBox, kAddNumber, kStoreBox, kCompareNumber, kJumpLess, kLoadNumber, kJumpAlways };

struct PlainLine {
  PlainOp op;
  PlainCell operand;  // the box (type 4, index), the Number, or the target line
};

constexpr int32_t kPlainBox = 4;
constexpr int32_t kPlainNumber = 5;

[[noreturn]] void PlainError() { throw std::runtime_error("run-time error"); }

class PlainInterpreter {
 public:
  explicit PlainInterpreter(std::vector<PlainLine> lines) : lines_(std::move(lines)), boxes_(1) {}

  void RunPass(int32_t commands) {
    for (int32_t n = 0; n < commands; ++n) {
      const PlainLine& line = lines_[static_cast<size_t>(at_)];
      switch (line.op) {
        case PlainOp::kLoadBox: {
          const PlainCell& box = Box(line.operand);
          if (box.type == 0) PlainError();
          ac_ = box;
          ++at_;
          break;
        }
        case PlainOp::kAddNumber: {
          if (line.operand.type != kPlainNumber || ac_.type != kPlainNumber) PlainError();
          const int64_t sum = int64_t{ac_.number} + line.operand.number;
          if (sum > std::numeric_limits<int32_t>::max() || sum < std::numeric_limits<int32_t>::min()) PlainError();
          ac_ = PlainCell{1, kPlainNumber, 0, static_cast<int32_t>(sum)};
          ++at_;
          break;
        }
        case PlainOp::kStoreBox:
          Box(line.operand) = ac_;
          ++at_;
          break;
        case PlainOp::kCompareNumber:
          if (ac_.type != kPlainNumber || line.operand.type != kPlainNumber) PlainError();
          c_bit_ = ac_.number > line.operand.number ? 1 : (ac_.number == line.operand.number ? 0 : -1);
          ++at_;
          break;
        case PlainOp::kJumpLess:
          at_ = c_bit_ == -1 ? line.operand.number : at_ + 1;
          break;
        case PlainOp::kLoadNumber:
          if (line.operand.type != kPlainNumber) PlainError();
          ac_ = line.operand;
          ++at_;
          break;
        case PlainOp::kJumpAlways:
          at_ = line.operand.number;
          break;
      }
    }
  }
  int32_t Counter() const { return boxes_[0].number; }

 private:
  PlainCell& Box(const PlainCell& reference) {
    if (reference.type != kPlainBox || reference.index < 0 || static_cast<size_t>(reference.index) >= boxes_.size()) {
      PlainError();
    }
    return boxes_[static_cast<size_t>(reference.index)];
  }

  std::vector<PlainLine> lines_;
  std::vector<PlainCell> boxes_;
  PlainCell ac_;
  int32_t c_bit_ = 0;
  int32_t at_ = 0;
};

// Reference: the counting loop of BM_CountingLoopPass in the plain interpreter.
void BM_PlainSwitchCountingLoop(benchmark::State& state) {
  const PlainCell box{0, kPlainBox, 0, 0};
  PlainInterpreter interpreter({{PlainOp::kLoadNumber, {1, kPlainNumber, 0, 0}},
                                {PlainOp::kStoreBox, box},
                                {PlainOp::kLoadBox, box},
                                {PlainOp::kAddNumber, {1, kPlainNumber, 0, 1}},
                                {PlainOp::kStoreBox, box},
                                {PlainOp::kCompareNumber, {1, kPlainNumber, 0, 1000000}},
                                {PlainOp::kJumpLess, {1, 9, 0, 2}},
                                {PlainOp::kJumpAlways, {1, 9, 0, 0}}});
  for (auto _ : state) {
    interpreter.RunPass(static_cast<int32_t>(kCommandsPerPass));
    benchmark::DoNotOptimize(interpreter.Counter());
  }
  state.SetItemsProcessed(state.iterations() * kCommandsPerPass);
}
BENCHMARK(BM_PlainSwitchCountingLoop);

}  // namespace
