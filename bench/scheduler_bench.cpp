// Scheduler passes through the library's exports (rt_Perform), each pass one
// full time slice of 100 commands of the main process. The figures are
// commands per second; an empty pass (no process left) and a pass of the
// cheapest command (JUMP ALWAYS to itself) are the references.
#include <benchmark/benchmark.h>

#include <cstdint>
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

}  // namespace
