// Task calls: activation records, their loop register, parameter binding and
// copy-back, and the activation stack.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/activation_record.h"
#include "engine/activation_stack.h"
#include "engine/data.h"
#include "engine/name_table.h"
#include "engine/process.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "engine/task.h"
#include "tests/support/engine_test_command.h"
#include "tests/support/run_time_fixture.h"
#include "tests/support/task_builder.h"

namespace {

using kptest::kTestCommandId;
using kptest::RunTimeFixture;
using kptest::TaskBuilder;

// Checks a task call from its parts up to a whole pass of the run time. A record holds the state
// of one call: the current line, the loop counts and its own boxes, into which arguments are bound
// before the task runs and from which in/out values go back to the caller afterwards. The early
// tests drive a loop register or a single record by hand. The later ones let Perform run a
// sub-task to its end and check how the stack owns, orders and names the records.
constexpr int32_t kId = kTestCommandId;

// A count that reaches 0 is reported once and then dropped, which uncovers the loop around it.
// With 3 pushed before 2, five decrements give 1, 0 for the inner loop and then 2, 1, 0 for the
// outer one.
TEST(LoopRegister, NestedLoopsCountDownInnerFirst) {
  kpLoopStack loops;
  EXPECT_EQ(loops.DecrementTop(), 0);  // no loop set
  EXPECT_EQ(loops.SetTop(4), 0);
  loops.Push(3);
  loops.Push(2);
  int32_t counts[4] = {};
  // Counts are written from the innermost loop outwards. The result is the depth, even when the
  // maximum is 0 and nothing is written.
  EXPECT_EQ(loops.GetCounts(counts, 4), 2);
  EXPECT_EQ(counts[0], 2);
  EXPECT_EQ(counts[1], 3);
  EXPECT_EQ(loops.GetCounts(counts, 0), 2);
  std::vector<int32_t> left;
  for (int i = 0; i < 5; ++i) left.push_back(loops.DecrementTop());
  EXPECT_EQ(left, (std::vector<int32_t>{1, 0, 2, 1, 0}));
  EXPECT_EQ(loops.Top(), 0);
  loops.Push(5);
  // SetTop needs an open loop and a count of at least 1. Here the loop exists but 0 is refused by
  // the return value, without an exception, and the following SetTop(9) succeeds.
  EXPECT_EQ(loops.SetTop(0), 0);
  EXPECT_EQ(loops.SetTop(9), 1);
  EXPECT_EQ(loops.Top(), 9);
}

TEST(LoopRegister, CountBelowOneIsARunTimeError) {
  for (const int32_t count : {0, -5}) {
    kpLoopStack loops;
    try {
      loops.Push(count);
      ADD_FAILURE() << count;
    } catch (const kpRuntimeException& error) {
      EXPECT_EQ(error.GetCode(), kpRuntimeException::kLoopCountTooSmall);
      EXPECT_EQ(error.GetName(), std::to_string(count));
    }
    // The refused count must not have been pushed before the exception left.
    EXPECT_EQ(loops.GetCounts(nullptr, 0), 0);
  }
}

// Loops left by a jump keep their counts; a program that keeps leaving loops
// meets kLowMemory instead of growing the stack until memory runs out.
TEST(LoopRegister, DepthIsCapped) {
  kpLoopStack loops;
  for (size_t i = 0; i < kpLoopStack::kMaxDepth; ++i) loops.Push(1);
  try {
    loops.Push(1);
    ADD_FAILURE() << "no error past the cap";
  } catch (const kpRuntimeException& error) {
    EXPECT_EQ(error.GetCode(), kpRuntimeException::kLowMemory);
  }
  // The push that fails leaves the depth at the cap, so the register is still usable after the
  // error.
  EXPECT_EQ(loops.GetCounts(nullptr, 0), static_cast<int32_t>(kpLoopStack::kMaxDepth));
}

// The report of ExecuteCommand for each way a command (or the lack of one) ends.
struct ExecuteCase {
  const char* name;
  void (*build)(TaskBuilder&);
  int32_t start_line;
  int32_t report;
  int32_t line_after;
};

// Takes its cases as parameters so that each way of ending shows up as a test of its own name.
class ExecuteCommand : public testing::TestWithParam<ExecuteCase> {};

TEST_P(ExecuteCommand, Report) {
  const ExecuteCase& c = GetParam();
  RunTimeFixture f({"main"});
  TaskBuilder t;
  c.build(t);
  ASSERT_EQ(f.LoadMain(t), 0);
  // Loading the main task has already given process 0 a record, so the test can move its line
  // without calling Perform.
  kpActivationRecord* record = f.Process(0)->GetTopRecord();
  record->SetCurrentLine(c.start_line);
  EXPECT_EQ(record->ExecuteCommand(), c.report);
  EXPECT_EQ(record->GetCurrentLine(), c.line_after);
}

INSTANTIATE_TEST_SUITE_P(
    TaskCalls, ExecuteCommand,
    testing::Values(
        ExecuteCase{"GoesOn", [](TaskBuilder& t) { t.Command(kId).Command(kId); }, 0, kpActivationRecord::kGoOn, 1},
        ExecuteCase{"PastMarkers", [](TaskBuilder& t) { t.Marker("@a").Marker("@b").Command(kId).Command(kId); }, 0,
                    kpActivationRecord::kGoOn, 3},
        ExecuteCase{"Stop", [](TaskBuilder& t) { t.Command(kId, "stop"); }, 0, kpActivationRecord::kStopped, -1},
        ExecuteCase{"Fail", [](TaskBuilder& t) { t.Command(kId, "fail").Command(kId); }, 0,
                    kpActivationRecord::kFailed, -2},
        ExecuteCase{"EndOfCall", [](TaskBuilder& t) { t.Command(kId, "end").Command(kId); }, 0,
                    kpActivationRecord::kFinished, 2},
        ExecuteCase{"LastLine", [](TaskBuilder& t) { t.Command(kId).Command(kId); }, 1,
                    kpActivationRecord::kFinished, 2},
        ExecuteCase{"OnlyMarkersLeft", [](TaskBuilder& t) { t.Command(kId).Marker("@a"); }, 1,
                    kpActivationRecord::kFinished, 2},
        ExecuteCase{"NegativeLine", [](TaskBuilder& t) { t.Command(kId); }, -2, kpActivationRecord::kFailed, -2},
        ExecuteCase{"EmptyTask", [](TaskBuilder&) {}, 0, kpActivationRecord::kFinished, 0}),
    [](const testing::TestParamInfo<ExecuteCase>& info) { return info.param.name; });

// A record can be set up without a run time, process or caller, as long as it has a task. Lookups
// that find nothing then give null or 0 instead of failing.
TEST(TaskCalls, RecordOfATaskWithoutBoxesOrParameters) {
  kpTask task;
  kpActivationRecord record;
  record.InitActivationRecord(nullptr, &task, nullptr, nullptr);
  EXPECT_EQ(record.LocalBoxes().GetCapacity(), 0);
  EXPECT_EQ(record.GetParameterCount(), 0);
  EXPECT_EQ(record.GetBinding(0), nullptr);
  EXPECT_EQ(record.AC().GetType(), kpTypeEmpty);
  EXPECT_EQ(record.GetCBit(), 0);
  EXPECT_EQ(record.GetLoopRegister(), 0);
}

// Sets up a caller and a callee without running anything. The members are public because the case
// lambdas reach them through a plain Binding&, and C++ does not let a derived test class use
// protected members that way.
class Binding : public testing::Test {
 public:
  Binding() : f_({"main", "sub"}, {"g"}) {
    TaskBuilder main;
    main.Box("mine").Command(kId, "sleep");
    TaskBuilder sub;
    // Parameters are numbered after the task's own boxes, so "local" is box 0, "p" is 1 and "q" is
    // 2. P() and Q() depend on this order; another Box here would shift both.
    sub.Box("local").Parameter("p", false).Parameter("q", true).Command(kId, "end");
    EXPECT_EQ(f_.LoadMain(main), 0);
    EXPECT_EQ(f_.LoadSub("sub", sub), 0);
    caller_ = f_.Process(0)->GetTopRecord();
    // The record is initialised directly and not pushed on the process's stack, so the tests
    // choose when to bind and when to copy back.
    callee_.InitActivationRecord(&f_.RunTime(), f_.RunTime().GetTask(1), f_.Process(0), caller_);
    // Different start values, 11 for the caller's box and 22 for the global one, show which of the
    // two a binding has read.
    Put(caller_->GetBoxValue(0), 11);
    Put(f_.RunTime().GlobalBoxes()->GetValue(0), 22);
  }
  static void Put(kpData* cell, int32_t number) { cell->Set(kpTypeNumber, 0, number, 1); }
  kpData* P() { return callee_.GetBoxValue(1); }
  kpData* Q() { return callee_.GetBoxValue(2); }

  RunTimeFixture f_;
  kpActivationRecord* caller_ = nullptr;
  kpActivationRecord callee_;
};

// The same steps run for a local and for a global box. For the local one q starts at 11, is set to
// 12 in the callee, and the caller's box becomes 12 on copy-back; the global box goes from 22 to
// 23 in the same way.
TEST_F(Binding, InOutBoxesAreCopiedBackByValueOnesAreNot) {
  struct BindCase {
    const char* name;
    kpData q_argument;
    // Looks the bound box up through the fixture at the time of use, since the case table is built
    // without capturing anything.
    kpData* (*bound)(Binding&);
  };
  const BindCase cases[] = {
      {"local box", kpData(kpTypeBox, 0, 0, 1), [](Binding& b) { return b.caller_->GetBoxValue(0); }},
      {"global box", kpData(kpTypeBox, 0, 0, 0), [](Binding& b) { return b.f_.RunTime().GlobalBoxes()->GetValue(0); }},
  };
  for (const BindCase& c : cases) {
    const int32_t before = c.bound(*this)->GetNumber();
    const kpData arguments[] = {kpData(kpTypeNumber, 0, 5, 1), c.q_argument};
    ASSERT_EQ(callee_.BindArguments(arguments, 2, nullptr), 0) << c.name;
    EXPECT_EQ(*P(), arguments[0]) << c.name;
    EXPECT_EQ(P()->GetNumber(), 5) << c.name;
    EXPECT_EQ(Q()->GetNumber(), before) << c.name;
    // A by-value parameter is marked as having no binding, and that mark is what tells copy-back
    // to pass over it.
    EXPECT_EQ(callee_.GetBinding(0)->GetType(), kpTypeNoBinding) << c.name;
    EXPECT_EQ(*callee_.GetBinding(1), c.q_argument) << c.name;

    // Both parameters are changed, so the test can tell that only the in/out one leaves the
    // callee.
    Put(P(), 100);
    Put(Q(), before + 1);
    callee_.CopyBackParameters();
    EXPECT_EQ(c.bound(*this)->GetNumber(), before + 1) << c.name;
    EXPECT_EQ(P()->GetNumber(), 100) << c.name;
  }
  // The by-value argument came from a literal: nothing of the caller changed but the bound boxes.
  EXPECT_EQ(caller_->GetBoxValue(0)->GetNumber(), 12);
  EXPECT_EQ(f_.RunTime().GlobalBoxes()->GetValue(0)->GetNumber(), 23);
}

// Each case has one unusable argument. A literal is fine for p, which is by value, but not for q,
// which needs a box to be written back to.
TEST_F(Binding, RefusedArguments) {
  struct RefusalCase {
    const char* name;
    kpData p_argument;
    kpData q_argument;
    int32_t code;
    std::string actual_type;
    std::string name_text;
  };
  const RefusalCase cases[] = {
      {"literal for in/out", kpData(kpTypeNumber, 0, 1, 1), kpData(kpTypeNumber, 0, 2, 1),
       kpRuntimeException::kInOutNotABox, "NUMBER", "<unnamed>"},
      {"missing local box", kpData(kpTypeBox, 7, 0, 1), kpData(kpTypeBox, 0, 0, 1),
       kpRuntimeException::kBoxNotDefined, "UNKNOWN", "<unknown>"},
      {"missing global box", kpData(kpTypeNumber, 0, 1, 1), kpData(kpTypeBox, 3, 0, 0),
       kpRuntimeException::kBoxNotDefined, "UNKNOWN", "<unknown>"},
  };
  for (const RefusalCase& c : cases) {
    const kpData arguments[] = {c.p_argument, c.q_argument};
    try {
      callee_.BindArguments(arguments, 2, nullptr);
      ADD_FAILURE() << c.name;
    } catch (const kpRuntimeException& error) {
      EXPECT_EQ(error.GetCode(), c.code) << c.name;
      EXPECT_EQ(error.GetActualType(), c.actual_type) << c.name;
      EXPECT_EQ(error.GetName(), c.name_text) << c.name;
      // The expected type is checked only here, because an undefined box is not a matter of a
      // wrong type.
      if (c.code == kpRuntimeException::kInOutNotABox) {
        EXPECT_EQ(error.GetExpectedType(), "BOX");
      }
    }
  }
  // A null array is refused with -2 when it should hold two arguments, but accepted when the count
  // is 0, since nothing is read from it.
  EXPECT_EQ(callee_.BindArguments(nullptr, 2, nullptr), -2);
  EXPECT_EQ(callee_.BindArguments(nullptr, 0, nullptr), 0);
}

TEST_F(Binding, BoxArgumentsAreReadInTheGivenRecord) {
  // A process-task's first record has no caller: the calling record is passed.
  kpActivationRecord orphan;
  orphan.InitActivationRecord(&f_.RunTime(), f_.RunTime().GetTask(1), nullptr, nullptr);
  // Box 0 appears in both scopes: the first argument must read 11 from the passed record and the
  // second 22 from the global table.
  const kpData arguments[] = {kpData(kpTypeBox, 0, 0, 1), kpData(kpTypeBox, 0, 0, 0)};
  ASSERT_EQ(orphan.BindArguments(arguments, 2, caller_), 0);
  EXPECT_EQ(orphan.GetBoxValue(1)->GetNumber(), 11);
  EXPECT_EQ(orphan.GetBoxValue(2)->GetNumber(), 22);
  Put(orphan.GetBoxValue(2), 99);
  orphan.CopyBackParameters();  // no caller: nothing is copied back
  EXPECT_EQ(f_.RunTime().GlobalBoxes()->GetValue(0)->GetNumber(), 22);
}

// Two records of one task, the second called by the first, stand for a recursive call. Were their
// boxes shared, the inner call would overwrite the values of the outer one.
TEST_F(Binding, EveryCallHasItsOwnLocalBoxes) {
  kpActivationRecord second;
  second.InitActivationRecord(&f_.RunTime(), f_.RunTime().GetTask(1), f_.Process(0), &callee_);
  Put(callee_.GetBoxValue(0), 1);
  EXPECT_EQ(second.GetBoxValue(0)->GetType(), kpTypeEmpty);
  EXPECT_NE(second.GetBoxValue(0), callee_.GetBoxValue(0));
  // The task's own table serves as the pattern for the records' boxes, so a running call must not
  // write into it.
  EXPECT_EQ(f_.RunTime().GetTask(1)->GetBoxTable().GetValue(0)->GetType(), kpTypeEmpty);
  EXPECT_EQ(second.GetBoxName(kpData(kpTypeBox, 2, 0, 1)), "q");
  EXPECT_EQ(second.GetBoxName(kpData(kpTypeBox, 0, 0, 0)), "g");
}

// When the call on the last line is made, main has no line left to return to. That must end the
// process without a message, and the one Perform call still runs both helper lines after main's
// two.
TEST(TaskCalls, SubTaskCalledOnTheLastLineReturnsQuietly) {
  RunTimeFixture f({"main", "helper"});
  TaskBuilder main;
  main.Command(kId).Command(kId, "call 1");
  TaskBuilder helper;
  helper.Command(kId).Command(kId, "end");
  ASSERT_EQ(f.LoadMain(main), 0);
  ASSERT_EQ(f.LoadSub("helper", helper), 0);
  EXPECT_EQ(f.RunTime().Perform(nullptr), kpRunTime::kPassDone);
  std::vector<std::string> order;
  for (const kptest::CommandRun& run : kptest::Runs()) order.push_back(run.task + ":" + std::to_string(run.line));
  EXPECT_EQ(order, (std::vector<std::string>{"main:0", "main:1", "helper:0", "helper:1"}));
  EXPECT_TRUE(f.TakeMessages().empty());
  EXPECT_TRUE(f.RunTime().Processes().empty());
}

TEST(ActivationStack, DepthsAndTaskNames) {
  kpTask outer;
  outer.SetName("outer-task");
  kpTask inner;
  inner.SetName("in");
  kpActivationStack stack;
  auto first = std::make_unique<kpActivationRecord>();
  first->InitActivationRecord(nullptr, &outer, nullptr, nullptr);
  // The raw pointers are taken before the move, because the unique_ptr is empty once the stack
  // owns the record.
  kpActivationRecord* bottom = first.get();
  stack.Push(std::move(first));
  auto second = std::make_unique<kpActivationRecord>();
  second->InitActivationRecord(nullptr, &inner, nullptr, bottom);
  kpActivationRecord* top = second.get();
  stack.Push(std::move(second));
  // A null record is ignored, so the depth stays at 2.
  stack.Push(nullptr);

  EXPECT_EQ(stack.Depth(), 2);
  // Index 0 is the newest record and higher indexes lead back to the first call.
  EXPECT_EQ(stack.Get(0), top);
  EXPECT_EQ(stack.Get(1), bottom);
  EXPECT_EQ(stack.Get(2), nullptr);
  EXPECT_EQ(stack.Get(-1), nullptr);
  EXPECT_EQ(stack.Bottom(), bottom);

  // Six bytes hold five characters and the terminator, so "outer-task" is cut to "outer". The
  // longest length is still given as 10, the uncut name, which tells a caller how large its
  // buffers need to be.
  char a[6];
  char b[6];
  char* buffers[] = {a, b};
  int32_t longest = -1;
  std::memset(a, 'x', sizeof a);
  std::memset(b, 'x', sizeof b);
  EXPECT_EQ(stack.GetTaskNames(buffers, 2, 6, &longest), 2);
  EXPECT_STREQ(a, "in");
  EXPECT_STREQ(b, "outer");  // cut to the buffer with its terminator
  EXPECT_EQ(longest, 10);
  // Without buffers the depth is still returned, but the longest length is set to 0 and not
  // measured.
  EXPECT_EQ(stack.GetTaskNames(nullptr, 2, 6, &longest), 2);
  EXPECT_EQ(longest, 0);

  // Pop names the record it expects on top; a mismatch returns 0 and leaves the stack as it was.
  EXPECT_EQ(stack.Pop(bottom), 0);  // only the top can be popped
  EXPECT_EQ(stack.Depth(), 2);
  EXPECT_EQ(stack.Pop(top), 1);
  EXPECT_EQ(stack.Top(), bottom);
}

}  // namespace
