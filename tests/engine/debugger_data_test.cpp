// The debugger's data locations (boxes, the AC, the gaggle and loop registers,
// gaggle items) with their types, display texts and copies, and the gaggle
// operations by box and by number.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/command_ids.h"
#include "engine/debugger.h"
#include "engine/run_time.h"
#include "tests/support/engine_test_command.h"
#include "tests/support/system_run_time_fixture.h"
#include "tests/support/task_builder.h"

namespace {

using kptest::kTestCommandId;
using RunTimeFixture = kptest::SystemRunTimeFixture;
using kptest::TaskBuilder;

// Local boxes of main and the global box.
constexpr int32_t kB = 0;
// Local indexes follow the order of the Box calls in main. The global box has the index 0 as well,
// so a location needs its kind to tell b from G.
constexpr int32_t kS = 1;
constexpr int32_t kDead = 2;
constexpr int32_t kG = 0;

// Main stopped at its breakpoint: G (global) and the register hold a gaggle
// of three items (42, "x", a gaggle of two); s = "hello" is also the AC; the
// loop register counts 3; box dead holds a destroyed gaggle; b is empty.
class Program {
 public:
  // The gaggle numbers exist only after the run, so the constructor collects them once the program
  // is paused, and the test parameters refer to them by the Gaggle enum instead.
  Program() : f_({"main"}, {"G"}) {
    TaskBuilder main;
    main.Box("b").Box("s").Box("dead");
    // The doomed gaggle comes first because destroying it goes through the register, which the
    // later lines need for G. The box is not emptied by this, so dead keeps pointing to a gaggle
    // that no longer exists.
    main.Command(kpCmdConstructGaggle, "1").Command(kpCmdStoreBox, "dead").Command(kpCmdSetGaggleRegister, "dead");
    main.Command(kpCmdDestroyGaggle);
    main.Command(kpCmdConstructGaggle, "3").Command(kpCmdStoreBox, "G").Command(kpCmdSetGaggleRegister, "G");
    // Positions in the task count from 1, but the debugger counts items from 0: this 42 is item 0
    // in the tests.
    main.Command(kpCmdLoadNumber, "42").Command(kpCmdStoreItemGaggle, "1");
    main.Command(kpCmdLoadString, "\"x\"").Command(kpCmdStoreItemGaggle, "2");
    // The new gaggle is in the AC while the register still holds G, so it becomes G's third item.
    main.Command(kpCmdConstructGaggle, "2").Command(kpCmdStoreItemGaggle, "3");
    // The last load before the stop, which leaves "hello" in the AC as well as in s.
    main.Command(kpCmdLoadString, "\"hello\"").Command(kpCmdStoreBox, "s");
    main.Command(kpCmdSetLoop, "3").Command(kTestCommandId, "", 1);
    EXPECT_EQ(f_.LoadMain(main), 0);
    EXPECT_EQ(f_.RunTime().Perform(nullptr), kpRunTime::kPassBreak);
    EXPECT_TRUE(f_.Boxes().Calls().empty());
    int32_t count = 0;
    // The fourth argument selects the kind of place, here 0 for the global box and 1 for the local
    // one. The result is the number of items, and 0 for the destroyed gaggle. The third call needs
    // gaggle_ from the first, so their order matters.
    EXPECT_EQ(rt().GetGaggleFromBox(0, 0, kG, 0, &gaggle_, &count), 3);
    EXPECT_EQ(rt().GetGaggleFromBox(0, 0, kDead, 1, &dead_, &count), 0);
    EXPECT_EQ(rt().GetGaggleItemGaggle(gaggle_, 2, &inner_, &count), 2);
  }

  kpRunTime& rt() { return f_.RunTime(); }
  int32_t gaggle() const { return gaggle_; }
  int32_t inner() const { return inner_; }
  int32_t dead() const { return dead_; }

 private:
  RunTimeFixture f_;
  int32_t gaggle_ = 0;
  int32_t inner_ = 0;
  int32_t dead_ = 0;
};

// Which gaggle number a location or call uses.
enum Gaggle { kNone, kMain, kInner, kKilled };

// Turns the enum of a test parameter into the number of this particular Program. Parameters are
// created before any program has run and could not hold the number themselves.
int32_t Number(Program& p, Gaggle which) {
  switch (which) {
    case kMain: return p.gaggle();
    case kInner: return p.inner();
    case kKilled: return p.dead();
    // No gaggle is found under 0, which the ItemOfNoGaggle case relies on.
    default: return 0;
  }
}

// Holds plain values only, so that locations can be constexpr; At turns it into the engine's
// kpDataLocation.
struct Where {
  int32_t process;
  int32_t kind;
  int32_t box;
  Gaggle gaggle;
  int32_t item;
};

kpDataLocation At(Program& p, const Where& w) {
  kpDataLocation location;
  location.process = w.process;
  // Main is the one task on the stack, so its call is at depth 0.
  location.depth = 0;
  location.kind = w.kind;
  location.box = w.box;
  location.gaggle = Number(p, w.gaggle);
  location.item = w.item;
  return location;
}

std::string ValueAt(Program& p, const Where& w, int32_t* length = nullptr) {
  // The buffer is zeroed and the call is told one byte less, so the result is a terminated string
  // even if the text is cut or nothing is written. A place that is not found therefore reads as
  // "", unlike an empty box, which reads "<unknown>".
  char buffer[40] = {};
  const int32_t size = p.rt().GetDataValue(At(p, w), buffer, sizeof buffer - 1);
  if (length != nullptr) *length = size;
  return buffer;
}

// ---- Types and values of locations -----------------------------------------------------

struct LocationCase {
  const char* name;
  Where where;
  int32_t type;
  std::string value;  // empty: nothing found
  friend void PrintTo(const LocationCase& c, std::ostream* out) { *out << c.name; }
};

class DataLocation : public testing::TestWithParam<LocationCase> {};

// Asks about the same location in three ways, which must agree. An empty expected value stands for
// "not found": the resolver gives 0, the type is -1 and the length is 0.
TEST_P(DataLocation, TypeAndValue) {
  const LocationCase& c = GetParam();
  Program p;
  // The cell and the number just receive output here; the test looks at the found flag.
  kpData* cell = nullptr;
  int32_t number = -5;
  const int32_t found = p.rt().ResolveDataLocation(At(p, c.where), &cell, &number);
  EXPECT_EQ(found, c.value.empty() ? 0 : 1);
  EXPECT_EQ(p.rt().GetDataType(At(p, c.where)), c.type);
  int32_t length = -1;
  EXPECT_EQ(ValueAt(p, c.where, &length), c.value);
  EXPECT_EQ(length, static_cast<int32_t>(c.value.size()));
}

// Items are found through their gaggle number alone, so process 7 does no harm there, while
// process 3 makes even a global box unreachable. The gaggle has three items, so 2 is the last
// index and 3 is refused.
INSTANTIATE_TEST_SUITE_P(
    Debugger, DataLocation,
    testing::Values(
        LocationCase{"LocalBox", {0, kpKindLocalBox, kS, kNone, 0}, 1, "\"hello\""},
        LocationCase{"EmptyLocalBox", {0, kpKindLocalBox, kB, kNone, 0}, 0, "<unknown>"},
        LocationCase{"GlobalBox", {0, kpKindGlobalBox, kG, kNone, 0}, 13, "A gaggle of 3 elements"},
        // A global box is found only through a task call.
        LocationCase{"GlobalBoxWithoutACall", {3, kpKindGlobalBox, kG, kNone, 0}, -1, ""},
        LocationCase{"AC", {0, kpKindAC, 0, kNone, 0}, 1, "\"hello\""},
        LocationCase{"GaggleRegister", {0, kpKindGaggleRegister, 0, kNone, 0}, 13, "A gaggle of 3 elements"},
        LocationCase{"LoopRegister", {0, kpKindLoopRegister, 0, kNone, 0}, 5, "3"},
        LocationCase{"FirstItem", {0, kpKindGaggleItem, 0, kMain, 0}, 5, "42"},
        LocationCase{"ItemOfAnyProcess", {7, kpKindGaggleItem, 0, kMain, 1}, 1, "\"x\""},
        LocationCase{"GaggleItem", {0, kpKindGaggleItem, 0, kMain, 2}, 13, "A gaggle of 2 elements"},
        LocationCase{"ItemPastTheEnd", {0, kpKindGaggleItem, 0, kMain, 3}, -1, ""},
        LocationCase{"NegativeItem", {0, kpKindGaggleItem, 0, kMain, -1}, -1, ""},
        LocationCase{"ItemOfNoGaggle", {0, kpKindGaggleItem, 0, kNone, 0}, -1, ""},
        LocationCase{"ItemOfADestroyedGaggle", {0, kpKindGaggleItem, 0, kKilled, 0}, -1, ""},
        LocationCase{"AnotherKind", {0, 7, 0, kNone, 0}, -1, ""}),
    [](const testing::TestParamInfo<LocationCase>& info) { return info.param.name; });

// Main does nothing but stop, so no loop is running and the gaggle register was never set.
TEST(Debugger, EmptyRegistersAsDataLocations) {
  RunTimeFixture f({"main"});
  TaskBuilder main;
  main.Command(kTestCommandId, "", 1);
  ASSERT_EQ(f.LoadMain(main), 0);
  kpRunTime& rt = f.RunTime();
  ASSERT_EQ(rt.Perform(nullptr), kpRunTime::kPassBreak);
  // Just the kind is filled in; the other fields keep what kpDataLocation starts with.
  kpDataLocation loop;
  loop.kind = kpKindLoopRegister;
  kpDataLocation gaggle;
  gaggle.kind = kpKindGaggleRegister;
  char buffer[16];
  // Found, but without a value to type: the loop register reads "0", the
  // empty gaggle register "<Unknown>" (where rt_GetGaggleRegister gives 0).
  EXPECT_EQ(rt.GetDataType(loop), -1);
  EXPECT_EQ(rt.GetDataValue(loop, buffer, sizeof buffer), 1);
  EXPECT_EQ(std::string(buffer), "0");
  EXPECT_EQ(rt.GetDataType(gaggle), -1);
  // The 9 is the length of "<Unknown>", which is spelled with a capital U here, unlike the
  // "<unknown>" of an empty box.
  EXPECT_EQ(rt.GetDataValue(gaggle, buffer, sizeof buffer), 9);
  EXPECT_EQ(std::string(buffer), "<Unknown>");
  EXPECT_EQ(rt.GetGaggleRegister(0, 0, buffer, sizeof buffer), 0);
  // Without a running loop there is no count to replace, so even a valid 5 is refused.
  EXPECT_EQ(rt.SetLoopRegister(0, 0, 5), 0);
  int32_t number = -1;
  int32_t count = -1;
  EXPECT_EQ(rt.GetGaggleFromBox(0, 0, 0, kpKindGaggleRegister, &number, &count), 0);
  // The failed call sets the number to 0 but leaves the count alone.
  EXPECT_EQ(number, 0);
  EXPECT_EQ(count, -1);
}

// ---- Copies ---------------------------------------------------------------------------------

struct CopyCase {
  const char* name;
  Where to;
  Where from;
  int32_t result;
  // Usually the destination. If the destination does not exist, it is another place that must have
  // stayed the same.
  Where check;  // afterwards
  std::string value;
  friend void PrintTo(const CopyCase& c, std::ostream* out) { *out << c.name; }
};

class DataCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(DataCopy, ResultAndDestination) {
  const CopyCase& c = GetParam();
  Program p;
  // The destination is the first argument and the source the second.
  EXPECT_EQ(p.rt().CopyData(At(p, c.to), At(p, c.from)), c.result);
  EXPECT_EQ(ValueAt(p, c.check), c.value);
}

constexpr Where kBoxB{0, kpKindLocalBox, kB, kNone, 0};
constexpr Where kBoxS{0, kpKindLocalBox, kS, kNone, 0};
constexpr Where kLoop{0, kpKindLoopRegister, 0, kNone, 0};
constexpr Where kRegister{0, kpKindGaggleRegister, 0, kNone, 0};
constexpr Where kItem0{0, kpKindGaggleItem, 0, kMain, 0};
constexpr Where kItem1{0, kpKindGaggleItem, 0, kMain, 1};
constexpr Where kItem2{0, kpKindGaggleItem, 0, kMain, 2};

// The loop register takes a number and refuses "hello", keeping its 3; the gaggle register
// likewise takes only a gaggle. Boxes, items and the AC take the value with its type. Copying item
// 2 into the register makes it show 2 elements instead of 3.
INSTANTIATE_TEST_SUITE_P(
    Debugger, DataCopy,
    testing::Values(
        CopyCase{"LoopRegisterToABox", kBoxB, kLoop, 1, kBoxB, "3"},
        CopyCase{"StringToTheLoopRegister", kLoop, kBoxS, 0, kLoop, "3"},
        CopyCase{"NumberToTheLoopRegister", kLoop, kItem0, 1, kLoop, "42"},
        CopyCase{"LoopRegisterToItself", kLoop, kLoop, 1, kLoop, "3"},
        CopyCase{"GaggleRegisterToABox", kBoxB, kRegister, 1, kBoxB, "A gaggle of 3 elements"},
        CopyCase{"GaggleToTheGaggleRegister", kRegister, kItem2, 1, kRegister, "A gaggle of 2 elements"},
        CopyCase{"StringToTheGaggleRegister", kRegister, kBoxS, 0, kRegister, "A gaggle of 3 elements"},
        CopyCase{"BoxToAnItem", kItem1, kBoxS, 1, kItem1, "\"hello\""},
        CopyCase{"ItemToTheAC", {0, kpKindAC, 0, kNone, 0}, kItem0, 1, {0, kpKindAC, 0, kNone, 0}, "42"},
        CopyCase{"FromAMissingBox", kBoxB, {0, kpKindLocalBox, 9, kNone, 0}, 0, kBoxB, "<unknown>"},
        CopyCase{"ToAMissingItem", {0, kpKindGaggleItem, 0, kMain, 3}, kBoxS, 0, kItem0, "42"},
        CopyCase{"ToNoProcess", {4, kpKindLocalBox, kB, kNone, 0}, kBoxS, 0, kBoxB, "<unknown>"}),
    [](const testing::TestParamInfo<CopyCase>& info) { return info.param.name; });

// ---- Gaggles ----------------------------------------------------------------------------------

TEST(Debugger, GaggleItemsFromABoxOrTheRegister) {
  struct Case {
    const char* name;
    int32_t box;
    int32_t kind;
    int32_t maximum;
    // The number of items in the gaggle, not of the pairs filled: with room for one pair it is
    // still 3.
    int32_t result;
    std::vector<std::string> pairs;  // "type text" of the pairs filled
  };
  const Case cases[] = {
      {"GlobalBox", kG, kpKindGlobalBox, 3, 3, {"5 42", "1 \"x\"", "13 A gaggle of 2 elements"}},
      {"Register", 0, kpKindGaggleRegister, 5, 3, {"5 42", "1 \"x\"", "13 A gaggle of 2 elements"}},
      {"FewerPairs", kG, kpKindGlobalBox, 1, 3, {"5 42"}},
      {"NoPairs", kG, kpKindGlobalBox, 0, 3, {}},
      {"NotAGaggle", kS, kpKindLocalBox, 3, 0, {}},
      {"TheACIsNoGaggle", 0, kpKindAC, 3, 0, {}},
      {"DestroyedGaggle", kDead, kpKindLocalBox, 3, 0, {}},
      {"AnotherKind", kG, -4, 3, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Program p;
    // Five buffers match the largest maximum used below. Both vectors keep their size, so the
    // pointers put into the pairs stay valid for the whole case.
    std::vector<std::vector<char>> texts(5, std::vector<char>(32, '#'));
    std::vector<kpDebugTypeText> pairs(5);
    for (size_t i = 0; i < pairs.size(); ++i) {
      // No type has the code -9 here, so a pair that still holds it was not filled. With a maximum
      // of 5 and three items, the last two keep it.
      pairs[i].type = -9;
      pairs[i].text = texts[i].data();
    }
    EXPECT_EQ(p.rt().GetGaggleInfoFromBox(0, 0, c.box, c.kind, pairs.data(), c.maximum), c.result);
    std::vector<std::string> filled;
    for (const kpDebugTypeText& pair : pairs) {
      if (pair.type != -9) filled.push_back(std::to_string(pair.type) + " " + pair.text);
    }
    EXPECT_EQ(filled, c.pairs);
  }
}

TEST(Debugger, GaggleItemsByNumber) {
  Program p;
  kpRunTime& rt = p.rt();
  const int32_t g = p.gaggle();
  char buffer[32];

  EXPECT_EQ(rt.GetGaggleItemValue(g, 1, buffer, sizeof buffer), 3);
  EXPECT_EQ(std::string(buffer), "\"x\"");
  EXPECT_EQ(rt.GetGaggleItemType(g, 2), 13);
  // Four ways to miss: the live gaggle with an index past its end, the number 0, the destroyed
  // gaggle and a number far above the live one. Getters and setters must refuse each of them.
  for (const int32_t number : {g, 0, p.dead(), g + 100}) {
    SCOPED_TRACE(number);
    const int32_t item = number == g ? 3 : 0;  // past the end of the live gaggle, or any item of another
    EXPECT_EQ(rt.GetGaggleItemValue(number, item, buffer, sizeof buffer), 0);
    EXPECT_EQ(std::string(buffer), "<unknown>");
    EXPECT_EQ(rt.GetGaggleItemType(number, item), -1);
    EXPECT_EQ(rt.SetGaggleItemValue(number, item, "1"), 0);
    EXPECT_EQ(rt.SetGaggleItemType(number, item, 5), 0);
  }

  // Set from text by the item's type; a text the type cannot read changes nothing.
  EXPECT_EQ(rt.SetGaggleItemValue(g, 0, "7"), 1);
  // Refused because y has no quotes, as the item is a string. The null text and the text for the
  // gaggle item below are refused as well, and so is the type code 3.
  EXPECT_EQ(rt.SetGaggleItemValue(g, 1, "y"), 0);
  EXPECT_EQ(rt.SetGaggleItemValue(g, 1, nullptr), 0);
  EXPECT_EQ(rt.SetGaggleItemValue(g, 2, "1"), 0);
  EXPECT_EQ(rt.SetGaggleItemType(g, 1, 3), 0);
  // The 7 set above becomes TRUE as a Boolean, with a text length of 4.
  EXPECT_EQ(rt.SetGaggleItemType(g, 0, 8), 1);
  EXPECT_EQ(rt.GetGaggleItemValue(g, 0, buffer, sizeof buffer), 4);
  EXPECT_EQ(std::string(buffer), "TRUE");
  EXPECT_EQ(rt.GetGaggleItemValue(g, 1, buffer, sizeof buffer), 3);
  EXPECT_EQ(std::string(buffer), "\"x\"");

  // Gaggles held in items.
  int32_t inner = -1;
  int32_t count = -1;
  EXPECT_EQ(rt.GetGaggleItemGaggle(g, 2, &inner, &count), 2);
  EXPECT_EQ(inner, p.inner());
  EXPECT_EQ(count, 2);
  // Resetting to -1 shows that the failed call leaves the number untouched.
  inner = count = -1;
  EXPECT_EQ(rt.GetGaggleItemGaggle(g, 1, &inner, &count), 0);
  EXPECT_EQ(inner, -1);
  int32_t object = -1;
  EXPECT_EQ(rt.GetGaggleItemObject(g, 0, &object), 0);
  EXPECT_EQ(object, -1);

  // After clean-up every gaggle is unknown.
  rt.CleanUpRunTime();
  // The number g was valid until the clean-up; now it is treated like a number that never existed.
  EXPECT_EQ(rt.GetGaggleItemValue(g, 0, buffer, sizeof buffer), 0);
  EXPECT_EQ(std::string(buffer), "<unknown>");
  EXPECT_EQ(rt.GetGaggleItemType(g, 0), -1);
}

}  // namespace
