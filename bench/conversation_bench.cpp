// Conversation output through the whole player: a program that writes N
// lines (a counted loop of LOAD STRING and WRITE SCREEN STRING, about 33
// lines a tick) played to its end by the headless player, at three sizes,
// so that the growth of the cost with the number of lines can be read off.
// Reference in the same run: the same player with a program that ends at
// once (starting the player, unpacking and loading cost that much).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/support/bench_files.h"

namespace {

using kpbench::Command;
using kpbench::Marker;

void PlayToTheEnd(benchmark::State& state, const std::vector<kpbench::TaskItem>& main) {
  kpbench::ScratchFolder folder;
  const std::string content = folder.path() + "lines.kpz";
  if (!kpbench::WriteProgram(content, "lines", {{"main", main}})) {
    state.SkipWithError("no archive");
    return;
  }
  for (auto _ : state) {
    if (kpbench::RunPlayer(content, {"--ticks", "100000"}) != 0) {
      state.SkipWithError("the player failed");
      return;
    }
  }
}

void BM_ConversationLines(benchmark::State& state) {
  PlayToTheEnd(state, {Command("53 " + std::to_string(state.range(0))), Marker("again"),
                       Command("32 \"a line of the conversation, of about forty bytes\\\""), Command("62"),
                       Command("19 @again"), Command("65")});
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ConversationLines)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reference: the player with a program that ends at once.
void BM_PlayerEmptyProgram(benchmark::State& state) { PlayToTheEnd(state, {Command("65")}); }
BENCHMARK(BM_PlayerEmptyProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
