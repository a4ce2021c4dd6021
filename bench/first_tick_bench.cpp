// From content to the first tick, through the whole player: a program of
// 100 task files of 50 commands each and 20 pictures of 160 by 120, played
// for one tick by the headless player (started, the archive unpacked, the
// program, tasks and pictures loaded, one scheduler pass and draw, the
// folder removed). Reference in the same run: the same player with a
// program whose one task ends at once.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/bench_files.h"

namespace {

using kpbench::Command;

constexpr int32_t kTasks = 100;
constexpr int32_t kCommands = 50;
constexpr int32_t kPictures = 20;

void PlayOneTick(benchmark::State& state, const std::vector<std::pair<std::string, std::string>>& files) {
  kpbench::ScratchFolder folder;
  const std::string content = folder.path() + "big.kpz";
  if (!kpbench::WriteArchive(content, files)) {
    state.SkipWithError("no archive");
    return;
  }
  for (auto _ : state) {
    if (kpbench::RunPlayer(content, {"--ticks", "1"}) != 0) {
      state.SkipWithError("the player failed");
      return;
    }
  }
}

void BM_ContentToFirstTick(benchmark::State& state) {
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> tasks;
  for (int32_t t = 0; t < kTasks; ++t) {
    const std::string name = t == 0 ? "main" : "task" + std::to_string(t);
    tasks.push_back(name);
    // Numbers loaded, added and stored: every line a command with its operand.
    std::vector<kpbench::TaskItem> items;
    for (int32_t c = 0; c < kCommands; ++c) items.push_back(Command("30 " + std::to_string(c)));
    files.emplace_back(name + ".kpt", kpbench::TaskFile(name, items));
  }
  for (int32_t p = 0; p < kPictures; ++p) {
    files.emplace_back("picture" + std::to_string(p) + ".bmp", kpbench::DiscBmp(160, 120, 0x102030u * (p + 1)));
  }
  files.emplace_back("big.kpp", kpbench::ProgramFile("big", tasks));
  PlayOneTick(state, files);
}
BENCHMARK(BM_ContentToFirstTick)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reference: the player with a program that ends at once.
void BM_FirstTickEmptyProgram(benchmark::State& state) {
  PlayOneTick(state, {{"main.kpt", kpbench::TaskFile("main", {Command("65")})},
                      {"big.kpp", kpbench::ProgramFile("big", {"main"})}});
}
BENCHMARK(BM_FirstTickEmptyProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
