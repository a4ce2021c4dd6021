/*
 * Checks a text file class that turns CR LF into LF on reading and LF into CR LF on writing.
 * Reading returns pieces of at most 254 characters, so a long line comes in several. The later
 * tests cover which paths Open refuses, and that a refused Open leaves the existing contents
 * alone.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/file_system.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::TextFile;

// Collects pieces until ReadString returns false. A line end stays in its piece, so an empty line
// still gives a piece and is not mistaken for the end.
std::vector<std::string> ReadPieces(const std::string& path) {
  TextFile file;
  EXPECT_TRUE(file.Open(path, TextFile::Mode::kRead));
  std::vector<std::string> pieces;
  std::string piece;
  while (file.ReadString(piece)) pieces.push_back(piece);
  // The read that fails at the end has to clear the string, not leave the last piece in it.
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
  // 8191 characters make 32 pieces of 254, which is 8128, and a rest of 63 that takes the line
  // end. The CR is byte 8192 and its LF the one after, so the pair is split if the buffer holds
  // 8192 bytes.
  std::vector<std::string> straddling = Repeat(std::string(254, 'a'), 32);
  straddling.push_back(std::string(63, 'a') + "\n");
  straddling.push_back("z");
  // The limit of 254 includes the LF and is counted after CR LF has become one character. 253
  // characters and CR LF therefore fit in one piece, while 254 leave the LF to a piece of its own.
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
  // The line end inside a string is translated just like one written alone, and nothing of the
  // longer old contents remains behind the new.
  EXPECT_EQ(platform::ReadWholeFile(path), "one\r\ntwox\r\n");
  {
    TextFile file;  // a file still open when destroyed is written out too
    ASSERT_TRUE(file.Open(folder.Path("new.txt"), TextFile::Mode::kWrite));
    // No Close follows, so the destructor has to write out what is still buffered.
    EXPECT_TRUE(file.WriteString(std::string(20000, 'k')));
  }
  EXPECT_EQ(platform::ReadWholeFile(folder.Path("new.txt")), std::string(20000, 'k'));
}

TEST(TextFile, RefusesWhatIsNotARegularFile) {
  kptest::TempFolder folder;
  const std::string target = folder.Write("target.txt", "keep me");
  struct Case {
    const char* name;
    TextFile::Mode mode;
  };
  std::vector<Case> cases = {
      {"missing", TextFile::Mode::kRead},
      {"dir", TextFile::Mode::kRead},
      {"dir", TextFile::Mode::kWrite},
  };
  ASSERT_TRUE(kptest::MakeFolder(folder.Path("dir")));
  // Links, and FIFOs where the system has them (Wine makes no links, Windows has no FIFOs).
  const bool links = kptest::MakeLink(target, folder.Path("link.txt")) &&
                     kptest::MakeLink(folder.Path("nowhere"), folder.Path("dangling"));
  // Failing to make links is accepted only on systems where that may happen; elsewhere it fails
  // the test instead of silently dropping cases.
  EXPECT_TRUE(links || !kptest::kLinksAlwaysMade);
  if (links) {
    cases.push_back({"link.txt", TextFile::Mode::kRead});
    cases.push_back({"link.txt", TextFile::Mode::kWrite});
    // Following this link for writing would create its target, which the check for "nowhere" at
    // the end would notice.
    cases.push_back({"dangling", TextFile::Mode::kWrite});
  }
#if !defined(_WIN32)
  ASSERT_TRUE(kptest::MakeFifo(folder.Path("fifo")));
  // A plain open of a FIFO for reading waits for a writer, so Open has to refuse it without
  // waiting or the test would hang.
  cases.push_back({"fifo", TextFile::Mode::kRead});
  cases.push_back({"fifo", TextFile::Mode::kWrite});
#else
  // A device name opens a device, never a file.
  cases.push_back({"NUL", TextFile::Mode::kRead});
  cases.push_back({"nul.txt", TextFile::Mode::kWrite});
  cases.push_back({"CON", TextFile::Mode::kWrite});
#endif
  for (const Case& c : cases) {
    TextFile file;
    EXPECT_FALSE(file.Open(folder.Path(c.name), c.mode)) << c.name;
    EXPECT_FALSE(file.IsOpen());
  }
  // The link cases opened for writing would have emptied this file had they been followed.
  EXPECT_EQ(platform::ReadWholeFile(target), "keep me");
  EXPECT_FALSE(platform::IsRegularFile(folder.Path("nowhere")));
}

TEST(TextFile, AdmissionSeesTheFileBeforeItIsEmptied) {
  kptest::TempFolder folder;
  const std::string path = folder.Write("a.txt", "first");
  // Two names now lead to one file, so comparing paths could not tell that it is already open; the
  // identity can.
  ASSERT_TRUE(kptest::MakeHardLink(path, folder.Path("b.txt")));
  TextFile reader;
  ASSERT_TRUE(reader.Open(path, TextFile::Mode::kRead));
  TextFile writer;
  const platform::FileIdentity busy = reader.identity();
  // The callback returns false for the file being read, which makes Open fail. It has to be asked
  // before the file is emptied, or the reader's contents would be gone by the time of the refusal.
  EXPECT_FALSE(writer.Open(folder.Path("b.txt"), TextFile::Mode::kWrite,
                           [&](const platform::FileIdentity& id) { return !(id == busy); }));
  EXPECT_EQ(platform::ReadWholeFile(path), "first");
  std::string piece;
  // The reader opened earlier still works and finds its text whole.
  EXPECT_TRUE(reader.ReadString(piece));
  EXPECT_EQ(piece, "first");
}

}  // namespace
