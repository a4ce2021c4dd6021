// Writes the seed corpora of the fuzz targets from the tests' fixtures:
//
//   kp_fuzz_seeds SOURCE_DIR OUTPUT_DIR
//
// OUTPUT_DIR gets one folder per target (named as the target's source file,
// without "_fuzz.cpp"), emptied first, with one file per seed:
//   archive      every program folder of tests/programs/ and examples/, packed
//                as the build packs them, and archives of odd entries
//   task_file    every program, objects and task file of those folders
//   input_script every input script of tests/programs/
//   bitmap_reader small pictures of every depth and compression the reader takes
//   wave         small sounds of the formats the reader takes
//   language_file the tests' Spanish language files, cut as the target cuts them
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/bmp_writer.h"
#include "tests/support/language_files.h"
#include "tests/support/wave_file.h"
#include "tests/support/zip_builder.h"

namespace fs = std::filesystem;

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

constexpr time_t kSeedTime = 946728000;  // 2000-01-01 12:00:00 UTC

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Corpus {
 public:
  explicit Corpus(fs::path folder) : folder_(std::move(folder)) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void Add(const std::string& name, const std::string& bytes) {
    std::ofstream out(folder_ / name, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + (folder_ / name).string());
    ++count_;
  }
  // An archive of the entries, written as the tests write them, at a fixed
  // time so that the seeds come out the same on every run.
  void AddArchive(const std::string& name, kptest::ZipBuilder& entries) {
    if (!entries.SetModificationTime(kSeedTime).Write((folder_ / name).string())) {
      throw std::runtime_error("libzip cannot write " + name);
    }
    ++count_;
  }
  size_t count() const { return count_; }

 private:
  fs::path folder_;
  size_t count_ = 0;
};

// The program folders: tests/programs/*/program and examples/*, each with its files.
std::map<std::string, Files> ProgramFolders(const fs::path& source) {
  std::map<std::string, Files> programs;
  auto add = [&programs](const std::string& name, const fs::path& folder) {
    Files files;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.is_regular_file()) files.emplace_back(entry.path().filename().string(), ReadFile(entry.path()));
    }
    if (!files.empty()) programs[name] = std::move(files);
  };
  for (const auto& entry : fs::directory_iterator(source / "tests" / "programs")) {
    if (fs::is_directory(entry.path() / "program")) add("test-" + entry.path().filename().string(), entry.path() / "program");
  }
  for (const auto& entry : fs::directory_iterator(source / "examples")) {
    if (entry.is_directory() && !fs::exists(entry.path() / "CMakeLists.txt")) {
      add("example-" + entry.path().filename().string(), entry.path());
    }
  }
  return programs;
}

bool IsProgramText(const std::string& name) {
  const std::string extension = fs::path(name).extension().string();
  return extension == ".kpt" || extension == ".kpp" || extension == ".kpg";
}

void Archives(const std::map<std::string, Files>& programs, Corpus& corpus) {
  for (const auto& [name, files] : programs) {
    kptest::ZipBuilder entries;
    for (const auto& [file, contents] : files) entries.AddFile(file, contents);
    corpus.AddArchive(name + ".kpz", entries);
  }
  kptest::ZipBuilder odd;
  odd.AddDirectory("folder")
      .AddFile("folder/inner.kpt", "1\n2\n")
      .AddFile("..\\up.txt", "up")
      .AddFile("C:\\drive.txt", "drive")
      .AddFile("empty.txt", "", kptest::ZipBuilder::Method::kStore)
      .AddFile("same.txt", "first")
      .AddFile("SAME.TXT", "second")
      .AddSymlink("link.txt", "/etc/passwd");
  corpus.AddArchive("odd-entries.kpz", odd);
  kptest::ZipBuilder utf8;
  utf8.AddFileWithUtf8Name("caf\xC3\xA9.bmp", "BM")
      .AddFileWithUtf8Name("\xE2\x82\xAC.txt", "euro")
      .AddFileWithUtf8Name("\xE6\x97\xA5.txt", "none");
  corpus.AddArchive("utf8-names.kpz", utf8);
}

void TaskFiles(const std::map<std::string, Files>& programs, Corpus& corpus) {
  for (const auto& [name, files] : programs) {
    for (const auto& [file, contents] : files) {
      if (IsProgramText(file)) corpus.Add(name + "-" + file, contents);
    }
  }
}

void InputScripts(const fs::path& source, Corpus& corpus) {
  for (const auto& entry : fs::directory_iterator(source / "tests" / "programs")) {
    const fs::path script = entry.path() / "input.script";
    if (fs::is_regular_file(script)) corpus.Add(entry.path().filename().string() + ".script", ReadFile(script));
  }
}

void Bitmaps(Corpus& corpus) {
  const std::vector<platform::Color> palette = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00,
                                                0x0000FF, 0x808080, 0x00FFFF, 0xFF00FF};
  std::vector<platform::Color> pixels;
  for (int i = 0; i < 6 * 5; ++i) pixels.push_back(palette[static_cast<size_t>(i * 7 % 8)]);
  struct Kind {
    const char* name;
    int bits;
    uint32_t compression;
    bool top_down;
  };
  const Kind kinds[] = {{"1bit", 1, 0, false},   {"4bit", 4, 0, false},  {"4bit-rle", 4, 2, false},
                        {"8bit", 8, 0, false},   {"8bit-rle", 8, 1, false}, {"8bit-top-down", 8, 0, true},
                        {"16bit", 16, 0, false}, {"16bit-fields", 16, 3, false}, {"24bit", 24, 0, false},
                        {"32bit", 32, 0, false}, {"32bit-fields", 32, 3, false}};
  for (const Kind& kind : kinds) {
    kptest::BmpShape shape;
    shape.width = 6;
    shape.height = 5;
    shape.bits = kind.bits;
    shape.compression = kind.compression;
    shape.top_down = kind.top_down;
    if (kind.bits <= 8) shape.palette.assign(palette.begin(), palette.begin() + (kind.bits == 1 ? 2 : 8));
    corpus.Add(std::string(kind.name) + ".bmp", kptest::MakeBmp(shape, pixels));
  }
}

void Waves(Corpus& corpus) {
  struct Kind {
    const char* name;
    kptest::WaveShape shape;
  };
  const Kind kinds[] = {
      {"pcm8-mono", {1, 1, 8000, 8, 40, false}},      {"pcm16-stereo", {1, 2, 22050, 16, 40, false}},
      {"pcm24-mono", {1, 1, 44100, 24, 20, false}},   {"float32-mono", {3, 1, 8000, 32, 20, false}},
      {"pcm16-extensible", {1, 2, 8000, 16, 20, true}},
  };
  for (const Kind& kind : kinds) corpus.Add(std::string(kind.name) + ".wav", kptest::MakeWave(kind.shape));
}

void LanguageFiles(Corpus& corpus) {
  // The target cuts its input at the first two lines "====".
  const kptest::LanguageFiles files = kptest::SmallSpanish();
  const std::string cut = "\n====\n";
  corpus.Add("spanish.txt", *files.runtime + cut + *files.intrface + cut + *files.iwiz);
  corpus.Add("spanish-old-version.txt", *files.runtime + cut + *files.intrface + cut + kptest::SpanishIwiz("0.03"));
  corpus.Add("runtime-only.txt", *files.runtime);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kp_fuzz_seeds SOURCE_DIR OUTPUT_DIR\n";
    return 2;
  }
  try {
    const fs::path source = argv[1];
    const fs::path output = argv[2];
    const std::map<std::string, Files> programs = ProgramFolders(source);
    Corpus archive(output / "archive");
    Archives(programs, archive);
    Corpus task_file(output / "task_file");
    TaskFiles(programs, task_file);
    Corpus input_script(output / "input_script");
    InputScripts(source, input_script);
    Corpus bitmap(output / "bitmap_reader");
    Bitmaps(bitmap);
    Corpus wave(output / "wave");
    Waves(wave);
    Corpus language(output / "language_file");
    LanguageFiles(language);
    for (const auto& [name, corpus] : std::vector<std::pair<const char*, const Corpus*>>{
             {"archive", &archive}, {"task_file", &task_file}, {"input_script", &input_script},
             {"bitmap_reader", &bitmap}, {"wave", &wave}, {"language_file", &language}}) {
      std::cout << name << ": " << corpus->count() << " seeds\n";
    }
  } catch (const std::exception& error) {
    std::cerr << "kp_fuzz_seeds: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
