#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::TextFile;

std::vector<std::string> ReadPieces(const std::string& path) {
  TextFile file;
  EXPECT_TRUE(file.Open(path, TextFile::Mode::kRead));
  std::vector<std::string> pieces;
  std::string piece;
  while (file.ReadString(piece)) pieces.push_back(piece);
  EXPECT_TRUE(piece.empty());
  return pieces;
}

std::vector<std::string> Repeat(const std::string& piece, int times) {
  return std::vector<std::string>(static_cast<size_t>(times), piece);
}

TEST(TextFile, ReadsLinesInPiecesWithCrLfAsLf) {
  struct Case {
    const char* name;
    std::string contents;
    std::vector<std::string> pieces;
  };
  std::vector<std::string> straddling = Repeat(std::string(254, 'a'), 32);
  straddling.push_back(std::string(63, 'a') + "\n");
  straddling.push_back("z");
  const Case cases[] = {
      {"three lines, last without end", "a\nb\nc", {"a\n", "b\n", "c"}},
      {"CR LF ends", "a\r\nb\r\n", {"a\n", "b\n"}},
      {"lone CR kept", "x\ry\n", {"x\ry\n"}},
      {"CR at the end kept", "ab\r", {"ab\r"}},
      {"CR CR LF", "a\r\r\n", {"a\r\n"}},
      {"empty lines", "\n\r\n", {"\n", "\n"}},
      {"300 characters", std::string(300, 'q') + "\n", {std::string(254, 'q'), std::string(46, 'q') + "\n"}},
      {"exactly 254 then end", std::string(254, 'w') + "\n", {std::string(254, 'w'), "\n"}},
      {"253 then CR LF", std::string(253, 'e') + "\r\n", {std::string(253, 'e') + "\n"}},
      {"CR LF across the read buffer", std::string(8191, 'a') + "\r\nz", straddling},
      {"empty file", "", {}},
  };
  kptest::TempFolder folder;
  for (const Case& c : cases) {
    const std::string path = folder.Write("in.txt", c.contents);
    EXPECT_EQ(ReadPieces(path), c.pieces) << c.name;
  }
}

TEST(TextFile, WritesLineEndsAsCrLfAndEmptiesAnOldFile) {
  kptest::TempFolder folder;
  const std::string path = folder.Write("out.txt", "old contents that must go");
  {
    TextFile file;
    ASSERT_TRUE(file.Open(path, TextFile::Mode::kWrite));
    EXPECT_TRUE(file.WriteString("one\ntwo"));
    EXPECT_TRUE(file.WriteString("x"));
    EXPECT_TRUE(file.WriteString("\n"));
    std::string piece;
    EXPECT_FALSE(file.ReadString(piece));  // not open for reading
    EXPECT_TRUE(file.Close());
  }
  EXPECT_EQ(platform::ReadWholeFile(path), "one\r\ntwox\r\n");
  {
    TextFile file;  // a file still open when destroyed is written out too
    ASSERT_TRUE(file.Open(folder.Path("new.txt"), TextFile::Mode::kWrite));
    EXPECT_TRUE(file.WriteString(std::string(20000, 'k')));
  }
  EXPECT_EQ(platform::ReadWholeFile(folder.Path("new.txt")), std::string(20000, 'k'));
}

TEST(TextFile, RefusesWhatIsNotARegularFile) {
  kptest::TempFolder folder;
  const std::string target = folder.Write("target.txt", "keep me");
  ASSERT_EQ(::symlink(target.c_str(), folder.Path("link.txt").c_str()), 0);
  ASSERT_EQ(::symlink(folder.Path("nowhere").c_str(), folder.Path("dangling").c_str()), 0);
  ASSERT_EQ(::mkdir(folder.Path("dir").c_str(), 0700), 0);
  ASSERT_EQ(::mkfifo(folder.Path("fifo").c_str(), 0600), 0);
  struct Case {
    const char* name;
    TextFile::Mode mode;
  };
  const Case cases[] = {
      {"missing", TextFile::Mode::kRead}, {"link.txt", TextFile::Mode::kRead},
      {"link.txt", TextFile::Mode::kWrite}, {"dangling", TextFile::Mode::kWrite},
      {"dir", TextFile::Mode::kRead},     {"dir", TextFile::Mode::kWrite},
      {"fifo", TextFile::Mode::kRead},    {"fifo", TextFile::Mode::kWrite},
  };
  for (const Case& c : cases) {
    TextFile file;
    EXPECT_FALSE(file.Open(folder.Path(c.name), c.mode)) << c.name;
    EXPECT_FALSE(file.IsOpen());
  }
  EXPECT_EQ(platform::ReadWholeFile(target), "keep me");
  EXPECT_FALSE(platform::IsRegularFile(folder.Path("nowhere")));
}

TEST(TextFile, AdmissionSeesTheFileBeforeItIsEmptied) {
  kptest::TempFolder folder;
  const std::string path = folder.Write("a.txt", "first");
  ASSERT_EQ(::link(path.c_str(), folder.Path("b.txt").c_str()), 0);
  TextFile reader;
  ASSERT_TRUE(reader.Open(path, TextFile::Mode::kRead));
  TextFile writer;
  const platform::FileIdentity busy = reader.identity();
  EXPECT_FALSE(writer.Open(folder.Path("b.txt"), TextFile::Mode::kWrite,
                           [&](const platform::FileIdentity& id) { return !(id == busy); }));
  EXPECT_EQ(platform::ReadWholeFile(path), "first");
  std::string piece;
  EXPECT_TRUE(reader.ReadString(piece));
  EXPECT_EQ(piece, "first");
}

}  // namespace
