// Unpacking a .kpz (deflated entries checked against their CRC-32, written
// flat into a fresh private folder) and removing the folder again, as a
// content package does from Unzip to Close. The reference, in the same run,
// writes the same files uncompressed into a fresh folder and removes it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/bench_files.h"
#include "platform/archive.h"
#include "platform/files.h"

namespace {

// A program of a few task files and pictures: twelve task files of about
// 4.7 KB and four 160 by 120 pictures (about 58 KB each).
std::vector<std::pair<std::string, std::string>> ProgramFiles() {
  std::vector<std::pair<std::string, std::string>> files;
  files.emplace_back("game.kpp", "1\n2\n3\nmain\n\n");
  files.emplace_back("game.kpg", "1\n2\n3\nScore\n\ntypes\n\n");
  for (int i = 0; i < 12; ++i) {
    std::string task = "1\n2\n3\n4\n5\n6\n7\n8\n\nitems\n";
    for (int line = 0; line < 200; ++line) task += "item\nINSTRUCTION\n30 " + std::to_string(line) + "\n";
    files.emplace_back("task" + std::to_string(i) + ".kpt", task);
  }
  for (int i = 0; i < 4; ++i) {
    files.emplace_back("picture" + std::to_string(i) + ".bmp", kpbench::SolidBmp(160, 120, 0x102030u * (i + 1)));
  }
  return files;
}

int64_t TotalBytes(const std::vector<std::pair<std::string, std::string>>& files) {
  int64_t total = 0;
  for (const auto& file : files) total += static_cast<int64_t>(file.second.size());
  return total;
}

void BM_UnpackKpz(benchmark::State& state) {
  kpbench::ScratchFolder scratch;
  const auto files = ProgramFiles();
  const std::string archive = scratch.path() + "game.kpz";
  if (!kpbench::WriteArchive(archive, files)) {
    state.SkipWithError("no archive");
    return;
  }
  for (auto _ : state) {
    const auto folder = platform::MakeUniqueFolder(scratch.path(), "content-");
    if (!folder) {
      state.SkipWithError("no folder");
      break;
    }
    const platform::UnpackResult result = platform::UnpackArchive(archive, *folder);
    if (!result.ok || result.files.size() != files.size()) {
      state.SkipWithError("unpacking failed");
      break;
    }
    platform::RemoveTree(*folder);
  }
  state.SetBytesProcessed(state.iterations() * TotalBytes(files));
}
BENCHMARK(BM_UnpackKpz)->Unit(benchmark::kMicrosecond);

// Reference: the same files written as they are, then removed.
void BM_WritePlainFiles(benchmark::State& state) {
  kpbench::ScratchFolder scratch;
  const auto files = ProgramFiles();
  for (auto _ : state) {
    const auto folder = platform::MakeUniqueFolder(scratch.path(), "content-");
    if (!folder) {
      state.SkipWithError("no folder");
      break;
    }
    for (const auto& [name, contents] : files) platform::WriteWholeFile(platform::JoinPath(*folder, name), contents);
    platform::RemoveTree(*folder);
  }
  state.SetBytesProcessed(state.iterations() * TotalBytes(files));
}
BENCHMARK(BM_WritePlainFiles)->Unit(benchmark::kMicrosecond);

}  // namespace
