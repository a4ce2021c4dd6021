// Interning texts in the run time's string table (32 buckets at first,
// growing with it, one entry per distinct text), for tables of growing size:
// a text already there (a hit, what most commands do) and a new text. The
// reference is the same lookups in a std::unordered_set in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/hash_table.h"
#include "engine/string_table.h"

namespace {

std::vector<std::string> Texts(int64_t count, const char* prefix) {
  std::vector<std::string> texts;
  texts.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) texts.push_back(prefix + std::to_string(i) + " of the program");
  return texts;
}

void BM_InternExisting(benchmark::State& state) {
  const std::vector<std::string> texts = Texts(state.range(0), "text ");
  std::unique_ptr<kpHashTable> table = kpStringTable::Make();
  for (const std::string& text : texts) kpStringTable::Intern(*table, text);
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kpStringTable::Intern(*table, texts[next]));
    if (++next == texts.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InternExisting)->Arg(16)->Arg(256)->Arg(4096);

void BM_InternNew(benchmark::State& state) {
  const std::vector<std::string> texts = Texts(state.range(0), "new ");
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<kpHashTable> table = kpStringTable::Make();
    state.ResumeTiming();
    for (const std::string& text : texts) benchmark::DoNotOptimize(kpStringTable::Intern(*table, text));
    state.PauseTiming();
    table.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InternNew)->Arg(16)->Arg(256)->Arg(4096);

// Growth: a fresh table takes N distinct texts, as a run that reads that many
// lines of a file or builds that many texts does; the time for all of them,
// at three sizes.
BENCHMARK(BM_InternNew)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);

// Reference for the growth: the same texts put into a std::unordered_set.
void BM_UnorderedSetInsertDistinct(benchmark::State& state) {
  const std::vector<std::string> texts = Texts(state.range(0), "new ");
  for (auto _ : state) {
    std::unordered_set<std::string> set;
    for (const std::string& text : texts) benchmark::DoNotOptimize(set.insert(text));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UnorderedSetInsertDistinct)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);

// Reference: a hit in a standard hash set of the same texts.
void BM_UnorderedSetFind(benchmark::State& state) {
  const std::vector<std::string> texts = Texts(state.range(0), "text ");
  const std::unordered_set<std::string> set(texts.begin(), texts.end());
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(set.find(texts[next]));
    if (++next == texts.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnorderedSetFind)->Arg(16)->Arg(256)->Arg(4096);

}  // namespace
