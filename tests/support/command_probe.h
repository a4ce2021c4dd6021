// Runs one command of a real program once and reports what it did: the main
// task is made of some set-up lines and then the probed line with a
// breakpoint; the program runs up to the breakpoint, a test may then change
// the task call (a box's content, an AC the set-up commands cannot make), and
// the probed command is executed once, directly, so that a run-time error it
// raises is caught here with all its fields.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/activation_record.h"
#include "engine/data.h"
#include "engine/name_table.h"
#include "engine/runtime_error.h"
#include "engine/string_table.h"
#include "tests/support/program_runner.h"
#include "tests/support/task_builder.h"

namespace kptest {

// One line: a command id and its parameter text, or a marker (id -1, the
// text its name with the "@").
struct Line {
  Line(int32_t command_id, std::string parameter_text = {}) : id(command_id), text(std::move(parameter_text)) {}
  int32_t id = 0;
  std::string text;
};

struct ProbeOutcome {
  int32_t load = 0;  // the main task's load result
  int32_t next = 0;  // the probed command's result
  std::optional<kpRuntimeException> error;
  std::string ac_before;  // the AC as the probed command found it (ProgramRunner::Describe)
  std::string ac;         // the AC after it
  int32_t ac_index = 0;   // the AC's index word after it (a String's handle)
  int32_t c_bit_before = 0;
  int32_t c_bit = 0;
  int32_t loop_register = 0;          // after it
  std::string output;                 // the conversation output of the run
  std::vector<std::string> messages;  // every box shown, "[caption] text"
};

// Adds the lines to a task.
inline TaskBuilder& AddLines(TaskBuilder& task, const std::vector<Line>& lines) {
  for (const Line& line : lines) {
    if (line.id == -1) {
      task.Marker(line.text);
    } else {
      task.Command(line.id, line.text);
    }
  }
  return task;
}

// What a test may do to the task call before the probed command runs.
using ProbePrepare = std::function<void(ProgramRunner&, kpActivationRecord&)>;

// The main task has the boxes `boxes`; the program the global boxes `globals`.
inline ProbeOutcome Probe(const std::vector<Line>& setup, const Line& probed, const ProbePrepare& prepare = {},
                          const std::vector<std::string>& boxes = {}, const std::vector<std::string>& globals = {}) {
  ProbeOutcome outcome;
  ProgramRunner runner({"main"}, globals);
  TaskBuilder main;
  for (const std::string& box : boxes) main.Box(box);
  AddLines(main, setup);
  const int32_t probed_line = main.Count();
  main.Command(probed.id, probed.text, 1);
  outcome.load = runner.LoadMain(main);
  if (outcome.load != 0) {
    outcome.messages = runner.TakeMessages();
    return outcome;
  }
  if (runner.Run() != kpRunTime::kPassBreak || runner.MainRecord() == nullptr) {
    ADD_FAILURE() << "the set-up lines did not reach the probed line";
    outcome.messages = runner.TakeMessages();
    return outcome;
  }
  kpActivationRecord& record = *runner.MainRecord();
  if (prepare) prepare(runner, record);
  outcome.ac_before = ProgramRunner::Describe(record.AC());
  outcome.c_bit_before = record.GetCBit();
  const ProgramRunner::Step step = runner.ExecuteLine(probed_line);
  outcome.next = step.next;
  outcome.error = step.error;
  outcome.ac = ProgramRunner::Describe(record.AC());
  outcome.ac_index = record.AC().GetIndex();
  outcome.c_bit = record.GetCBit();
  outcome.loop_register = record.GetLoopRegister();
  outcome.output = runner.Output();
  outcome.messages = runner.TakeMessages();
  return outcome;
}

// Preparations: put a value into a local box of the task call.
inline ProbePrepare StoreLocal(const std::string& box, kpData value) {
  return [box, value](ProgramRunner&, kpActivationRecord& record) {
    const int32_t index = record.LocalBoxes().Find(box);
    ASSERT_GE(index, 0) << box;
    record.GetBoxValue(index)->Copy(value);
  };
}
// The same with a String of that text (interned when the preparation runs).
inline ProbePrepare StoreLocalText(const std::string& box, const std::string& text) {
  return [box, text](ProgramRunner& runner, kpActivationRecord& record) {
    const int32_t index = record.LocalBoxes().Find(box);
    ASSERT_GE(index, 0) << box;
    record.GetBoxValue(index)->Set(kpTypeString, kpStringTable::Intern(*runner.RunTime().StringTable(), text), 0, 1);
  };
}
// The value of an interned text (while a run time is alive).
inline kpData StringValue(const std::string& text) { return kpData(kpTypeString, kpStringTable::Intern(text), 0, 1); }
inline kpData NumberValue(int32_t n) { return kpData(kpTypeNumber, 0, n, 1); }
inline kpData BooleanValue(int32_t b) { return kpData(kpTypeBoolean, 0, b, 1); }

// The error a probe is expected to catch: code, stamped command name, name,
// and for codes 1 and 3 the type names "EXPECTED/ACTUAL" (for code 3 the
// box's; empty: not checked).
struct ExpectedError {
  int32_t code = 0;
  std::string command;
  std::string name = "<unnamed>";
  std::string types;
};

// Checks a caught error's code, stamped command name, name and (when expected)
// type names against the expected error.
inline void ExpectError(const kpRuntimeException& error, const ExpectedError& expected) {
  EXPECT_EQ(error.GetCode(), expected.code);
  EXPECT_EQ(error.GetCommandName(), expected.command);
  EXPECT_EQ(error.GetName(), expected.name);
  if (!expected.types.empty()) {
    const std::string types = expected.code == kpRuntimeException::kWrongBoxType
                                  ? error.GetBoxExpectedType() + "/" + error.GetBoxActualType()
                                  : error.GetExpectedType() + "/" + error.GetActualType();
    EXPECT_EQ(types, expected.types);
  }
}

// The result line that means "the line after the probed one".
inline constexpr int32_t kNextLine = -100;

// One row of a table of probes, made by chaining:
//   ProbeCase::Named("AndTrueFalse").Setup({{kpCmdLoadBoolean, "TRUE"}}).Run(kpCmdAndBoolean, "FALSE").GivesAC("Boolean
//   0")
// Without an error the command must give `next` (the line after it unless
// set) and leave `ac` (ProgramRunner::Describe) and `c_bit`; with an error it
// must raise that error and leave the AC and the c-bit as they were.
struct ProbeCase {
  std::string name;
  std::vector<Line> setup;
  Line probed{0};
  std::string ac;
  int32_t c_bit = 0;
  std::optional<ExpectedError> error;
  ProbePrepare prepare;
  std::vector<std::string> boxes;
  int32_t next = kNextLine;

  static ProbeCase Named(std::string case_name) {
    ProbeCase c;
    c.name = std::move(case_name);
    return c;
  }
  ProbeCase& Setup(std::vector<Line> lines) {
    setup = std::move(lines);
    return *this;
  }
  ProbeCase& Run(int32_t id, std::string text = {}) {
    probed = Line(id, std::move(text));
    return *this;
  }
  ProbeCase& GivesAC(std::string value, int32_t cbit = 0) {
    ac = std::move(value);
    c_bit = cbit;
    return *this;
  }
  ProbeCase& Raises(int32_t code, std::string command, std::string error_name = "<unnamed>", std::string types = {}) {
    error = ExpectedError{code, std::move(command), std::move(error_name), std::move(types)};
    return *this;
  }
  ProbeCase& Prepare(ProbePrepare preparation) {
    prepare = std::move(preparation);
    return *this;
  }
  ProbeCase& Boxes(std::vector<std::string> names) {
    boxes = std::move(names);
    return *this;
  }
  ProbeCase& Next(int32_t line) {
    next = line;
    return *this;
  }
};

// gtest prints a row by its name.
inline void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }

inline void CheckProbe(const ProbeCase& c) {
  const ProbeOutcome outcome = Probe(c.setup, c.probed, c.prepare, c.boxes);
  ASSERT_EQ(outcome.load, 0) << testing::PrintToString(outcome.messages);
  if (c.error) {
    ASSERT_TRUE(outcome.error.has_value()) << "no error; AC " << outcome.ac;
    ExpectError(*outcome.error, *c.error);
    EXPECT_EQ(outcome.ac, outcome.ac_before);
    EXPECT_EQ(outcome.c_bit, outcome.c_bit_before);
    return;
  }
  ASSERT_FALSE(outcome.error.has_value()) << "error " << outcome.error->GetCode();
  const int32_t line_after = static_cast<int32_t>(c.setup.size()) + 1;
  EXPECT_EQ(outcome.next, c.next == kNextLine ? line_after : c.next);
  EXPECT_EQ(outcome.ac, c.ac);
  EXPECT_EQ(outcome.c_bit, c.c_bit);
}

// Names the instances of a table of ProbeCase rows by their name.
inline std::string ProbeCaseName(const testing::TestParamInfo<ProbeCase>& info) { return info.param.name; }

}  // namespace kptest
