// The file commands as a program uses them: writing, reading to the end,
// rewinding, switching between reading and writing, the names that are
// refused, and what a run leaves in its files.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/command_ids.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "platform/files.h"
#include "tests/support/command_probe.h"
#include "tests/support/file_system.h"
#include "tests/support/program_runner.h"
#include "tests/support/task_builder.h"
#include "tests/support/temp_folder.h"

namespace {

using kptest::Line;
using kptest::ProgramRunner;
using kptest::TaskBuilder;

// One line of a script and what it must leave: "AC <value>" (as
// ProgramRunner::Describe gives it) or "error <code> <command> <name>".
// `before` runs just before the line.
struct Step {
  Step(Line script_line, std::string expected, std::function<void()> run_before = {})
      : line(std::move(script_line)), expect(std::move(expected)), before(std::move(run_before)) {}
  Line line;
  std::string expect;
  std::function<void()> before;
};

// The program's content folder is content/ inside a temporary folder, so that
// a name that escaped it would reach a file beside it.
class FileCommands : public testing::Test {
 protected:
  FileCommands() {
    kptest::MakeFolder(root_.Path("content"));
    content_ = root_.Path("content/");
  }

  std::string Contents(const std::string& name) const {
    return platform::ReadWholeFile(content_ + name).value_or("<missing>");
  }
  void Write(const std::string& name, const std::string& contents) const {
    ASSERT_TRUE(platform::WriteWholeFile(content_ + name, contents));
  }

  // Runs the steps one by one on the main task call (boxes f and n), each
  // even after an earlier one raised an error, and checks what each left.
  void RunScript(const std::vector<Step>& steps) {
    ProgramRunner runner({"main"}, {}, content_);
    TaskBuilder main;
    main.Box("f").Box("n");
    ProgramRunner::Halt(main);
    for (const Step& step : steps) main.Command(step.line.id, step.line.text);
    ASSERT_EQ(runner.LoadMain(main), 0) << testing::PrintToString(runner.TakeMessages());
    ASSERT_EQ(runner.Run(), kpRunTime::kPassBreak);
    for (size_t i = 0; i < steps.size(); ++i) {
      const int32_t line = static_cast<int32_t>(i) + 1;
      SCOPED_TRACE(testing::Message() << "step " << i << ": " << steps[i].line.text);
      if (steps[i].before) steps[i].before();
      const ProgramRunner::Step result = runner.ExecuteLine(line);
      std::string got;
      if (result.error) {
        got = "error " + std::to_string(result.error->GetCode()) + " " + result.error->GetCommandName() + " " +
              result.error->GetName();
      } else {
        EXPECT_EQ(result.next, line + 1);
        got = "AC " + ProgramRunner::Describe(runner.MainRecord()->AC());
      }
      EXPECT_EQ(got, steps[i].expect);
    }
    EXPECT_TRUE(runner.Boxes().empty());
  }

  kptest::TempFolder root_;
  std::string content_;
};

TEST_F(FileCommands, WriteReadToTheEndRewindAndReadAgain) {
  const std::string notes = "\"notes.txt\"";
  RunScript({
      {{kpCmdLoadString, "\"one\\two\""}, "AC String \"one\\two\""},
      {{kpCmdWriteFileString, notes}, "AC String \"one\\two\""},
      {{kpCmdLoadNumber, "12"}, "AC Number 12"},
      {{kpCmdWriteFileNumber, notes}, "AC Number 12"},
      {{kpCmdLoadNumber, "-3"}, "AC Number -3"},
      {{kpCmdWriteFileNumber, notes}, "AC Number -3"},
      // Reading starts at the first line and sees everything written.
      {{kpCmdReadFileString, notes}, "AC String \"one\""},
      {{kpCmdReadFileString, notes},
       "AC String \"two12-3\"",
       [this] { EXPECT_EQ(Contents("notes.txt"), "one\r\ntwo12-3"); }},
      // The end closes the file and leaves the AC alone...
      {{kpCmdReadFileString, notes}, "error 15 READ-FILE STRING notes.txt"},
      // ...so the next read starts at the first line again.
      {{kpCmdReadFileNumber, notes}, "AC Number 0"},
      {{kpCmdReadFileString, notes}, "AC String \"two12-3\""},
      {{kpCmdRewindFile, notes}, "AC String \"two12-3\""},
      {{kpCmdReadFileString, notes}, "AC String \"one\""},
      // A wrong AC opens nothing: the file is not emptied for writing.
      {{kpCmdWriteFileNumber, notes}, "error 1 WRITE-FILE NUMBER <unnamed>"},
      {{kpCmdWriteFileString, notes},
       "AC String \"one\"",
       [this] { EXPECT_EQ(Contents("notes.txt"), "one\r\ntwo12-3"); }},
      {{kpCmdRewindFile, notes}, "AC String \"one\""},
      {{kpCmdLoadNumber, "0"}, "AC Number 0", [this] { EXPECT_EQ(Contents("notes.txt"), "one"); }},
  });
}

TEST_F(FileCommands, ReadNumbersAndNamesFromBoxes) {
  Write("n.txt", "42\r\n  -7x\n\n");
  RunScript({
      {{kpCmdLoadString, "\"n.txt\""}, "AC String \"n.txt\""},
      {{kpCmdStoreBox, "f"}, "AC String \"n.txt\""},
      {{kpCmdReadFileNumber, "f"}, "AC Number 42"},
      {{kpCmdReadFileNumber, "f"}, "AC Number -7"},
      {{kpCmdReadFileNumber, "f"}, "AC Number 0"},
      {{kpCmdReadFileNumber, "f"}, "error 15 READ-FILE NUMBER n.txt"},
      // A box that holds no String names no file.
      {{kpCmdReadFileString, "n"}, "error 5 READ-FILE STRING n"},
      {{kpCmdStoreBox, "n"}, "AC Number 0"},
      {{kpCmdRewindFile, "n"}, "error 3 REWIND FILE n"},
  });
}

TEST_F(FileCommands, FailedOpensLeaveTheACAsItWas) {
  Write("gone.txt", "a\n");
  Write("w.txt", "");
  RunScript({
      {{kpCmdLoadNumber, "5"}, "AC Number 5"},
      {{kpCmdReadFileString, "\"missing.txt\""}, "error 13 READ-FILE STRING missing.txt"},
      // Registered (closed) by the rewind, then gone before it is read.
      {{kpCmdRewindFile, "\"gone.txt\""}, "AC Number 5"},
      {{kpCmdReadFileString, "\"gone.txt\""},
       "error 13 READ-FILE STRING gone.txt",
       [this] { ASSERT_EQ(std::remove((content_ + "gone.txt").c_str()), 0); }},
      // Registered for writing, read, then replaced by a folder (the file, still
      // open, moved aside): the write cannot open it again.
      {{kpCmdWriteFileNumber, "\"w.txt\""}, "AC Number 5"},
      {{kpCmdReadFileNumber, "\"w.txt\""}, "AC Number 5"},
      {{kpCmdWriteFileNumber, "\"w.txt\""},
       "error 14 WRITE-FILE NUMBER w.txt",
       [this] {
         ASSERT_EQ(std::rename((content_ + "w.txt").c_str(), (content_ + "w.old").c_str()), 0);
         ASSERT_TRUE(kptest::MakeFolder(content_ + "w.txt"));
       }},
      // A second spelling of a name is a second entry, which may not open the
      // file while the first holds it open.
      {{kpCmdWriteFileNumber, "\"Data.txt\""}, "AC Number 5"},
      {{kpCmdReadFileNumber, "\"DATA.TXT\""}, "error 13 READ-FILE NUMBER DATA.TXT"},
      {{kpCmdWriteFileNumber, "\"data.txt\""}, "error 14 WRITE-FILE NUMBER data.txt"},
  });
}

TEST_F(FileCommands, NamesOutsideTheContentFolderAreRefused) {
  // Files the refused names would reach if they were followed.
  kptest::MakeFolder(content_ + "a");
  Write("a/b", "inside a folder\n");
  const std::string outside = root_.Path("outside.txt");
  ASSERT_TRUE(platform::WriteWholeFile(outside, "outside\n"));
  const std::string beside = root_.Path("x");

  std::vector<Step> steps = {{{kpCmdLoadString, "\"text\""}, "AC String \"text\""}};
  for (const std::string& name : {std::string("../x"), std::string("/etc/passwd"), std::string("a/b"), outside,
                                  std::string(".."), std::string("a\\b"), std::string("c:x")}) {
    const std::string operand = "\"" + name + "\"";
    steps.push_back({{kpCmdReadFileString, operand}, "error 13 READ-FILE STRING " + name});
    steps.push_back({{kpCmdRewindFile, operand}, "error 13 REWIND FILE " + name});
    // Writes are tried only on names inside the temporary folder.
    if (name != "/etc/passwd") {
      steps.push_back({{kpCmdWriteFileString, operand}, "error 14 WRITE-FILE STRING " + name});
    }
  }
  RunScript(steps);
  EXPECT_FALSE(platform::ReadWholeFile(beside).has_value());
  EXPECT_EQ(platform::ReadWholeFile(outside).value_or("<missing>"), "outside\n");
  EXPECT_EQ(Contents("a/b"), "inside a folder\n");
}

TEST_F(FileCommands, ARunsWritesReachTheFileAndTheNextRunStartsAfresh) {
  {
    ProgramRunner runner({"main"}, {}, content_);
    TaskBuilder main;
    main.Command(kpCmdLoadString, "\"x\"").Repeat(3, kpCmdWriteFileString, "\"out.txt\"");
    ASSERT_EQ(runner.LoadMain(main), 0);
    EXPECT_EQ(runner.Run(), kpRunTime::kPassDone);
    runner.RunTime().CleanUpRunTime();
    EXPECT_EQ(Contents("out.txt"), "xxx");
  }
  // Another spelling finds the same file; the new run's first write empties it.
  ProgramRunner runner({"main"}, {}, content_);
  TaskBuilder main;
  main.Command(kpCmdLoadString, "\"y\"").Command(kpCmdWriteFileString, "\"OUT.TXT\"");
  ASSERT_EQ(runner.LoadMain(main), 0);
  EXPECT_EQ(runner.Run(), kpRunTime::kPassDone);
  runner.RunTime().CleanUpRunTime();
  EXPECT_EQ(Contents("out.txt"), "y");
  EXPECT_EQ(platform::ListRegularFiles(content_), std::vector<std::string>{"out.txt"});
}

}  // namespace
