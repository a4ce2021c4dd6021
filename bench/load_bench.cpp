// Loading a program, as the plug-in does it: unpacking the .kpz into a fresh
// folder, reading the program file, the objects file and every task file,
// setting up the run time and building every task (Unzip, Load, Close of a
// content package), and loading it again from the unpacked folder (Start,
// what the Play button does). The contents are as wide as the archive's caps
// let them be in one direction: many task files, or one task with many
// boxes, global boxes or markers. Each is run at a few sizes, so the figures
// show how the time grows with the content; the reference is a program of
// one small task.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/bench_files.h"
#include "host/content/content_package.h"
#include "host/content/content_sink.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

std::string ProgramFile(const std::vector<std::string>& tasks) {
  std::string text = "1\n2\n3\n";
  for (const std::string& task : tasks) text += task + "\n";
  return text + "\n";
}

std::string MainTaskFile(const std::vector<std::string>& boxes, const std::vector<std::string>& markers) {
  std::string text = "1\n2\n3\n4\n5\n6\n7\n8\n";
  for (const std::string& box : boxes) text += box + "\n";
  text += "\nitems\n";
  for (const std::string& marker : markers) text += "item\nLABEL\n" + marker + "\n";
  text += "item\nINSTRUCTION\n30 7\nitem\nINSTRUCTION\n65\n";
  return text + "\n";
}

std::string SubTaskFile(int32_t number) {
  return "1\n2\n3\nnone\n5\n6\n\nboxes\n\nitems\nitem\nINSTRUCTION\n30 " + std::to_string(number) + "\n\n";
}

std::vector<std::string> Names(const std::string& stem, int64_t count) {
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) names.push_back(stem + std::to_string(i));
  return names;
}

Files TaskFiles(int64_t count) {
  std::vector<std::string> tasks = Names("t", count);
  tasks.insert(tasks.begin(), "main");
  Files files{{"many.kpp", ProgramFile(tasks)}, {"main.kpt", MainTaskFile({}, {})}};
  for (int64_t i = 0; i < count; ++i) files.emplace_back("t" + std::to_string(i) + ".kpt", SubTaskFile(int32_t(i)));
  return files;
}

Files Boxes(int64_t count) {
  return {{"many.kpp", ProgramFile({"main"})}, {"main.kpt", MainTaskFile(Names("b", count), {})}};
}

Files GlobalBoxes(int64_t count) {
  std::string objects = "1\n2\n3\n";
  for (const std::string& name : Names("g", count)) objects += name + "\n";
  objects += "\ntypes\n\n";
  return {{"many.kpp", ProgramFile({"main"})}, {"many.kpg", objects}, {"main.kpt", MainTaskFile({}, {})}};
}

// A main task of `count` LOAD STRING lines, each with a text of its own:
// texts of fifteen pieces "Aa" or "BB", which all share one hash, or as
// many texts that don't.
Files Literals(int64_t count, bool one_hash) {
  std::string text = "1\n2\n3\n4\n5\n6\n7\n8\n\nitems\n";
  for (int64_t i = 0; i < count; ++i) {
    std::string literal;
    for (int piece = 0; piece < 15; ++piece) {
      const bool high = (i >> piece & 1) != 0;
      literal += one_hash ? (high ? "BB" : "Aa") : (high ? "Ab" : "Ba");
    }
    if (!one_hash) literal += std::to_string(i);
    text += "item\nINSTRUCTION\n32 \"" + literal + "\"\n";
  }
  return {{"many.kpp", ProgramFile({"main"})}, {"main.kpt", text + "\n"}};
}

Files Markers(int64_t count) {
  return {{"many.kpp", ProgramFile({"main"})}, {"main.kpt", MainTaskFile({}, Names("m", count))}};
}

// Counts what reaches the run time and passes it on through the exports.
class CountingSink final : public kpContentSink {
 public:
  void InitTranslator(const std::string& folder) override { real_.InitTranslator(folder); }
  int32_t InitRunTime(const std::string& content_folder, const std::vector<std::string>& sound_folders,
                      const std::vector<std::string>& picture_folders, platform::WindowHandle window,
                      const std::vector<kpObjectTypeEntry>& object_types, const std::vector<std::string>& task_names,
                      const std::vector<std::string>& global_box_names) override {
    return real_.InitRunTime(content_folder, sound_folders, picture_folders, window, object_types, task_names,
                             global_box_names);
  }
  void SetPlaygroundWindow(platform::WindowHandle window) override { real_.SetPlaygroundWindow(window); }
  void LoadMainTask(const kpTaskFile& task) override {
    ++tasks;
    real_.LoadMainTask(task);
  }
  void LoadSubTask(const std::string& name, const kpTaskFile& task) override {
    ++tasks;
    real_.LoadSubTask(name, task);
  }
  int64_t tasks = 0;

 private:
  kpContentSink& real_ = ExportsContentSink();
};

// Unzip, Load and Close of a fresh package per iteration.
void FirstLoad(benchmark::State& state, const Files& files, int64_t tasks) {
  kpbench::ScratchFolder scratch;
  const std::string archive = scratch.path() + "many.kpz";
  if (!kpbench::WriteArchive(archive, files)) {
    state.SkipWithError("no archive");
    return;
  }
  for (auto _ : state) {
    CountingSink sink;
    kpContentPackage package("many", sink);
    if (!package.Unzip(archive)) {
      state.SkipWithError("not unpacked");
      break;
    }
    package.Load();
    package.Close();
    if (sink.tasks != tasks) {
      state.SkipWithError("tasks missing");
      break;
    }
  }
  state.counters["files"] = static_cast<double>(files.size());
}

// Start again on one unpacked package per iteration (the Play button).
void LoadAgain(benchmark::State& state, const Files& files, int64_t tasks) {
  kpbench::ScratchFolder scratch;
  const std::string archive = scratch.path() + "many.kpz";
  CountingSink sink;
  kpContentPackage package("many", sink);
  if (!kpbench::WriteArchive(archive, files) || !package.Unzip(archive)) {
    state.SkipWithError("no content");
    return;
  }
  package.Load();
  for (auto _ : state) {
    sink.tasks = 0;
    package.Start();
    if (sink.tasks != tasks) {
      state.SkipWithError("tasks missing");
      break;
    }
  }
}

// The sizes: three four times apart for the growth exponent (100, 200 and
// 400 task files; 2,000, 8,000 and 32,000 names), and larger ones up to the caps.
void TaskFileCounts(benchmark::internal::Benchmark* b) {
  for (const int64_t count : {100, 200, 400, 1000, 3000, 9998}) b->Arg(count);
}

void NameCounts(benchmark::internal::Benchmark* b) {
  for (const int64_t count : {2000, 5000, 8000, 32000, 50000, 200000}) b->Arg(count);
}

// References: a program of one small task, loaded the same two ways.
void BM_FirstLoadOneTask(benchmark::State& state) { FirstLoad(state, TaskFiles(0), 1); }
BENCHMARK(BM_FirstLoadOneTask)->Unit(benchmark::kMillisecond);

void BM_LoadAgainOneTask(benchmark::State& state) { LoadAgain(state, TaskFiles(0), 1); }
BENCHMARK(BM_LoadAgainOneTask)->Unit(benchmark::kMillisecond);

void BM_FirstLoadTaskFiles(benchmark::State& state) { FirstLoad(state, TaskFiles(state.range(0)), state.range(0) + 1); }
BENCHMARK(BM_FirstLoadTaskFiles)->Apply(TaskFileCounts)->Unit(benchmark::kMillisecond);

void BM_LoadAgainTaskFiles(benchmark::State& state) { LoadAgain(state, TaskFiles(state.range(0)), state.range(0) + 1); }
BENCHMARK(BM_LoadAgainTaskFiles)->Apply(TaskFileCounts)->Unit(benchmark::kMillisecond);

void BM_LoadAgainBoxes(benchmark::State& state) { LoadAgain(state, Boxes(state.range(0)), 1); }
BENCHMARK(BM_LoadAgainBoxes)->Apply(NameCounts)->Unit(benchmark::kMillisecond);

void BM_LoadAgainGlobalBoxes(benchmark::State& state) { LoadAgain(state, GlobalBoxes(state.range(0)), 1); }
BENCHMARK(BM_LoadAgainGlobalBoxes)->Apply(NameCounts)->Unit(benchmark::kMillisecond);

void BM_LoadAgainTextsOfOneHash(benchmark::State& state) { LoadAgain(state, Literals(state.range(0), true), 1); }
BENCHMARK(BM_LoadAgainTextsOfOneHash)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_LoadAgainTextsOfManyHashes(benchmark::State& state) { LoadAgain(state, Literals(state.range(0), false), 1); }
BENCHMARK(BM_LoadAgainTextsOfManyHashes)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_LoadAgainMarkers(benchmark::State& state) { LoadAgain(state, Markers(state.range(0)), 1); }
BENCHMARK(BM_LoadAgainMarkers)->Apply(NameCounts)->Unit(benchmark::kMillisecond);

}  // namespace
