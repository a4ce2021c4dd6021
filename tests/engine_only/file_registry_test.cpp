#include "engine/file_registry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime_error.h"
#include "platform/files.h"
#include "tests/support/file_system.h"
#include "tests/support/temp_folder.h"

namespace {

// The run-time error code raised by the call (0 when none), with its name.
int32_t ErrorOf(const std::function<void()>& call, std::string* name = nullptr) {
  try {
    call();
  } catch (const kpRuntimeException& error) {
    if (name != nullptr) *name = error.GetName();
    return error.GetCode();
  }
  return 0;
}

// A registry whose content folder is content/ below a temporary folder, so
// that a file beside the content folder can show that nothing reaches it.
class FileRegistryTest : public ::testing::Test {
 protected:
  FileRegistryTest() {
    kptest::MakeFolder(root_.Path("content"));
    content_ = root_.Path("content/");
    registry_.Reset(content_);
  }

  std::string Write(const std::string& name, const std::string& contents) {
    return root_.Write("content/" + name, contents);
  }
  std::string Contents(const std::string& name) {
    return platform::ReadWholeFile(content_ + name).value_or("<missing>");
  }
  std::string Read(const std::string& name) {
    std::string text = "<unset>";
    EXPECT_EQ(registry_.ReadString(name, text), 0);
    return text;
  }
  int32_t ReadNumber(const std::string& name) {
    int32_t number = -12345;
    EXPECT_EQ(registry_.ReadNumber(name, number), 0);
    return number;
  }
  int32_t ReadError(const std::string& name, std::string* error_name = nullptr) {
    std::string text;
    return ErrorOf([&] { registry_.ReadString(name, text); }, error_name);
  }

  kptest::TempFolder root_;
  std::string content_;
  kpFileRegistry registry_;
};

TEST_F(FileRegistryTest, ReadsLinesUntilTheEndThenStartsAgain) {
  Write("abc.txt", "a\r\nb\nc");
  EXPECT_EQ(Read("abc.txt"), "a");
  EXPECT_EQ(Read("abc.txt"), "b");
  EXPECT_EQ(Read("abc.txt"), "c");
  std::string name;
  EXPECT_EQ(ReadError("abc.txt", &name), kpRuntimeException::kEndOfFile);
  EXPECT_EQ(name, "abc.txt");
  EXPECT_EQ(Read("abc.txt"), "a");  // the end closed the file
}

TEST_F(FileRegistryTest, LinesArePiecesCutAtTheirEnds) {
  struct Case {
    const char* name;
    std::string contents;
    std::vector<std::string> strings;
    std::vector<int32_t> numbers;
  };
  const Case cases[] = {
      {"numbers", "42\n  -7x\n\n", {"42", "  -7x", ""}, {42, -7, 0}},
      {"300 characters", std::string(300, '5') + "\n", {std::string(254, '5'), std::string(46, '5')}, {}},
      {"254 then the end", std::string(254, 'y') + "\r\n", {std::string(254, 'y'), ""}, {}},
      {"lone CR cuts", "ab\rcd\r\n-3\r9\n", {"ab", "-3"}, {0, -3}},
      {"NUL cuts", std::string("ab\0cd\n", 6), {"ab"}, {0}},
      {"last line without end", "12\n34", {"12", "34"}, {12, 34}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("lines.txt", c.contents);
    registry_.Reset(content_);
    for (const std::string& expected : c.strings) EXPECT_EQ(Read("lines.txt"), expected);
    EXPECT_EQ(ReadError("lines.txt"), kpRuntimeException::kEndOfFile);
    if (c.numbers.empty()) continue;
    for (int32_t expected : c.numbers) EXPECT_EQ(ReadNumber("lines.txt"), expected);
    int32_t number = 0;
    EXPECT_EQ(ErrorOf([&] { registry_.ReadNumber("lines.txt", number); }), kpRuntimeException::kEndOfFile);
  }
}

TEST_F(FileRegistryTest, WritesAppendUntilTheRunEnds) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(registry_.WriteString("x.txt", "x"), 0);
  EXPECT_EQ(registry_.WriteString("lines.txt", "one\\two"), 0);
  EXPECT_EQ(registry_.WriteNumber("n.txt", 12), 0);
  EXPECT_EQ(registry_.WriteNumber("n.txt", -3), 0);
  registry_.CloseAll();
  EXPECT_EQ(Contents("x.txt"), "xxx");
  EXPECT_EQ(Contents("lines.txt"), "one\r\ntwo");
  EXPECT_EQ(Contents("n.txt"), "12-3");
  // A new run registers the file afresh: its first write empties it again.
  registry_.Reset(content_);
  registry_.WriteString("x.txt", "y");
  registry_.Reset(content_);
  EXPECT_EQ(Contents("x.txt"), "y");
}

TEST_F(FileRegistryTest, SwitchingBetweenReadingAndWritingStartsTheFileAgain) {
  Write("f.txt", "old\n");
  EXPECT_EQ(Read("f.txt"), "old");
  registry_.WriteString("f.txt", "new\\");  // empties the file first
  registry_.WriteString("f.txt", "more");
  EXPECT_EQ(Read("f.txt"), "new");  // from the first line, everything written so far
  EXPECT_EQ(Read("f.txt"), "more");
  registry_.WriteString("f.txt", "a");
  registry_.Close("f.txt");
  registry_.WriteString("f.txt", "b");  // after a rewind, the next write empties the file again
  registry_.Close("f.txt");
  EXPECT_EQ(Contents("f.txt"), "b");
}

TEST_F(FileRegistryTest, RewindOfANewNameOnlyRegistersIt) {
  Write("kept.txt", "first\nsecond\n");
  registry_.Close("kept.txt");
  EXPECT_EQ(Contents("kept.txt"), "first\nsecond\n");
  EXPECT_EQ(Read("kept.txt"), "first");
  std::string name;
  EXPECT_EQ(ErrorOf([&] { registry_.Close("absent.txt"); }, &name), kpRuntimeException::kFileNotReadable);
  EXPECT_EQ(name, "absent.txt");
  EXPECT_EQ(ReadError("absent.txt"), kpRuntimeException::kFileNotReadable);
}

TEST_F(FileRegistryTest, OnlyPlainNamesInsideTheContentFolderAreReached) {
  root_.Write("x", "outside");
  kptest::MakeFolder(content_ + "a");
  Write("a/b", "inside a folder");
  const std::string outside_absolute = root_.Path("x");
  struct Case {
    std::string read_name;   // for reading and rewinding
    std::string write_name;  // for writing (never a file of the system)
  };
  std::vector<Case> cases = {
      {"../x", "../x"}, {"/etc/passwd", outside_absolute}, {"a/b", "a/b"}, {"a\\b", "a\\b"},
      {".", "."},       {"..", ".."},                      {"", ""},       {"c:x", "c:x"},
      {"x\ty", "x\ty"}, {"a", "a"},
  };
  // Where the system makes no links (Wine), there is no link to refuse.
  const bool linked = kptest::MakeLink(root_.Path("x"), content_ + "link");
  EXPECT_TRUE(linked || !kptest::kLinksAlwaysMade);
  if (linked) cases.push_back({"link", "link"});
#if defined(_WIN32)
  // Names that reach a device, or another file once Windows drops a trailing dot.
  for (const char* name : {"CON", "nul.txt", "COM1", "x.", "x "}) cases.push_back({name, name});
#endif
  for (const Case& c : cases) {
    std::string name;
    EXPECT_EQ(ReadError(c.read_name, &name), kpRuntimeException::kFileNotReadable) << c.read_name;
    EXPECT_EQ(name, c.read_name);
    EXPECT_EQ(ErrorOf([&] { registry_.Close(c.read_name); }), kpRuntimeException::kFileNotReadable) << c.read_name;
    EXPECT_EQ(ErrorOf([&] { registry_.WriteString(c.write_name, "gone"); }, &name),
              kpRuntimeException::kFileNotWritable)
        << c.write_name;
    EXPECT_EQ(name, c.write_name);
    EXPECT_EQ(ErrorOf([&] { registry_.WriteNumber(c.write_name, 1); }), kpRuntimeException::kFileNotWritable);
  }
  EXPECT_EQ(platform::ReadWholeFile(root_.Path("x")), "outside");
  EXPECT_EQ(Contents("a/b"), "inside a folder");
  EXPECT_EQ(platform::ListRegularFiles(content_), std::vector<std::string>{});
  EXPECT_EQ(platform::ListRegularFiles(root_.path()), std::vector<std::string>{"x"});
}

TEST_F(FileRegistryTest, NamesAreFoundWithoutRegardToCaseAndCreatedAsGiven) {
  Write("Data.TXT", "hello\n");
  EXPECT_EQ(Read("data.txt"), "hello");
  registry_.Reset(content_);
  registry_.WriteString("DATA.txt", "changed");
  registry_.WriteString("New.Txt", "made");
  registry_.CloseAll();
  EXPECT_EQ(platform::ListRegularFiles(content_), (std::vector<std::string>{"Data.TXT", "New.Txt"}));
  EXPECT_EQ(Contents("Data.TXT"), "changed");
}

TEST_F(FileRegistryTest, WhatTheRunTimeLoadsIsReadButNeverWritten) {
  for (const char* name : {"MAIN.KPT", "GAME.KPP", "GAME.KPG", "BALL.BMP", "BOING.WAV"}) Write(name, "as packed\n");
  Write("NOTES.TXT", "notes\n");
  // Any spelling of a loaded kind, whether the file is there or new.
  for (const char* name : {"main.kpt", "Main.Kpt", "game.kpp", "game.kpg", "ball.bmp", "boing.wav", "other.kpt",
                           "new.BMP", "x.Wav"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ErrorOf([&] { registry_.WriteString(name, "rewritten"); }), kpRuntimeException::kFileNotWritable);
    EXPECT_EQ(ErrorOf([&] { registry_.WriteNumber(name, 7); }), kpRuntimeException::kFileNotWritable);
  }
  for (const char* name : {"MAIN.KPT", "GAME.KPP", "GAME.KPG", "BALL.BMP", "BOING.WAV"}) {
    EXPECT_EQ(Contents(name), "as packed\n") << name;
  }
  EXPECT_EQ(Read("main.kpt"), "as packed");  // still readable
  // A name read first and then written is refused all the same.
  EXPECT_EQ(ErrorOf([&] { registry_.WriteString("main.kpt", "x"); }), kpRuntimeException::kFileNotWritable);
  EXPECT_EQ(Contents("MAIN.KPT"), "as packed\n");
  // Other files stay writable; a name that only starts like a loaded kind is one of them.
  registry_.WriteString("notes.txt", "new notes");
  registry_.WriteString("main.kpt.txt", "a copy");
  registry_.CloseAll();
  EXPECT_EQ(Contents("NOTES.TXT"), "new notes");
  EXPECT_EQ(Contents("main.kpt.txt"), "a copy");
}

TEST_F(FileRegistryTest, ARunWritesAtMostItsBudget) {
  const std::string mebibyte(1 << 20, 'x');
  // The first file made counts a block; 63 MiB and the rest fill the budget
  // up to one byte under a block.
  for (int i = 0; i < 63; ++i) registry_.WriteString("big.txt", mebibyte);
  const uint64_t left = kpFileRegistry::kMaxBytesWritten - registry_.BytesWritten();
  ASSERT_EQ(left, (uint64_t{1} << 20) - kpFileRegistry::kNewFileBytes);
  registry_.WriteString("big.txt", std::string(left - kpFileRegistry::kNewFileBytes + 1, 'y'));
  // No room for another file, but for bytes of the one there.
  EXPECT_EQ(ErrorOf([&] { registry_.WriteString("more.txt", "z"); }), kpRuntimeException::kFileNotWritable);
  registry_.WriteString("big.txt", std::string(kpFileRegistry::kNewFileBytes - 2, 'y'));
  EXPECT_EQ(registry_.BytesWritten(), kpFileRegistry::kMaxBytesWritten - 1);
  // A line end is written as two bytes: it no longer fits, and nothing of the text is written.
  EXPECT_EQ(ErrorOf([&] { registry_.WriteString("big.txt", "\\"); }), kpRuntimeException::kFileNotWritable);
  registry_.WriteNumber("big.txt", 7);
  EXPECT_EQ(ErrorOf([&] { registry_.WriteNumber("big.txt", 7); }), kpRuntimeException::kFileNotWritable);
  registry_.CloseAll();
  EXPECT_EQ(platform::ReadWholeFile(content_ + "big.txt").value_or("").size(),
            kpFileRegistry::kMaxBytesWritten - kpFileRegistry::kNewFileBytes);
  EXPECT_EQ(platform::ListRegularFiles(content_), std::vector<std::string>{"big.txt"});
  // A new run may write its budget again.
  registry_.Reset(content_);
  registry_.WriteString("more.txt", "z");
  EXPECT_EQ(registry_.BytesWritten(), kpFileRegistry::kNewFileBytes + 1);
}

TEST_F(FileRegistryTest, TwoNamesOfOneFileNeverHoldItOpenTogether) {
  Write("Data.txt", "one\ntwo\n");
  EXPECT_EQ(Read("Data.txt"), "one");
  EXPECT_EQ(ReadError("data.txt"), kpRuntimeException::kFileNotReadable);
  EXPECT_EQ(ErrorOf([&] { registry_.Close("DATA.txt"); }), kpRuntimeException::kFileNotReadable);
  EXPECT_EQ(ErrorOf([&] { registry_.WriteString("DATA.TXT", "lost"); }), kpRuntimeException::kFileNotWritable);
  EXPECT_EQ(Contents("Data.txt"), "one\ntwo\n");
  EXPECT_EQ(Read("Data.txt"), "two");  // the first name goes on where it was
  registry_.Close("Data.txt");
  EXPECT_EQ(Read("data.txt"), "one");  // once it is closed, the other name may open it
}

TEST_F(FileRegistryTest, AFailedReopenRaisesAndTheNextUseTriesAgain) {
  Write("r.txt", "line\n");
  EXPECT_EQ(Read("r.txt"), "line");
  registry_.Close("r.txt");
  ASSERT_EQ(std::remove((content_ + "r.txt").c_str()), 0);
  std::string name;
  EXPECT_EQ(ReadError("r.txt", &name), kpRuntimeException::kFileNotReadable);
  EXPECT_EQ(name, "r.txt");
  Write("r.txt", "back\n");
  EXPECT_EQ(Read("r.txt"), "back");

  registry_.WriteString("w.txt", "1");
  registry_.Close("w.txt");
  ASSERT_EQ(std::remove((content_ + "w.txt").c_str()), 0);
  ASSERT_TRUE(kptest::MakeFolder(content_ + "w.txt"));  // something no file can be written over
  EXPECT_EQ(ErrorOf([&] { registry_.WriteString("w.txt", "2"); }, &name), kpRuntimeException::kFileNotWritable);
  EXPECT_EQ(name, "w.txt");
  ASSERT_EQ(::rmdir((content_ + "w.txt").c_str()), 0);
  EXPECT_EQ(registry_.WriteNumber("w.txt", 3), 0);
  registry_.CloseAll();
  EXPECT_EQ(Contents("w.txt"), "3");
}

TEST_F(FileRegistryTest, WithoutAContentFolderOrATableEveryNameIsRefused) {
  Write("here.txt", "x\n");
  kpFileRegistry fresh;
  EXPECT_EQ(ErrorOf([&] {
              std::string text;
              fresh.ReadString("here.txt", text);
            }),
            kpRuntimeException::kFileNotReadable);
  EXPECT_EQ(ErrorOf([&] { fresh.WriteString("here.txt", "y"); }), kpRuntimeException::kFileNotWritable);
  registry_.CloseAll();
  EXPECT_EQ(ReadError("here.txt"), kpRuntimeException::kFileNotReadable);
  EXPECT_EQ(ErrorOf([&] { registry_.WriteNumber("here.txt", 1); }), kpRuntimeException::kFileNotWritable);
  registry_.Reset("");
  EXPECT_EQ(ReadError("here.txt"), kpRuntimeException::kFileNotReadable);
  EXPECT_EQ(Contents("here.txt"), "x\n");
}

}  // namespace
