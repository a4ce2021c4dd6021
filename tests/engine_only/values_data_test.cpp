// The value cell: display texts, setting from texts, type changes, the
// one-word value and box resolution.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/data.h"
#include "engine/gaggle_table.h"
#include "engine/hash_table.h"
#include "engine/name_table.h"
#include "engine/string_table.h"
#include "platform/text.h"
#include "tests/support/fake_value_services.h"

namespace {

// Seeds the fake services with short name lists whose positions the tests rely on: picture 1 is
// "rock", task 1 is "sub" and object type 1 is "Wall". Tests written with plain TEST do not build
// this fixture and so see how a cell behaves with no services at all.
class ValuesTest : public ::testing::Test {
 protected:
  ValuesTest() {
    services_.Pictures() = {"tree", "rock"};
    // "Wall" keeps its capital on purpose: the lookup test finds it by "wall", while the display
    // test expects the stored spelling back.
    services_.ObjectTypes() = {"ball", "Wall"};
    services_.Tasks() = {"main", "sub"};
    services_.SoundFiles() = {"ding.wav", "boom.wav"};
  }

  // Interns the text and puts its handle in the index word, with number 0 and scope 1. Two calls
  // with the same text give equal cells, which the unchanged cases of the string test depend on.
  kpData StringValue(std::string_view text) {
    return kpData(kpTypeString, kpStringTable::Intern(services_.Strings(), text), 0, 1);
  }

  kptest::FakeValueServices services_;
};

TEST(ValuesCell, ANewCellIsEmpty) {
  kpData cell;
  EXPECT_EQ(cell.GetType(), kpTypeEmpty);
  EXPECT_EQ(cell.GetIndex(), 0);
  EXPECT_EQ(cell.GetNumber(), 0);
  EXPECT_EQ(cell.GetScope(), 0);
  EXPECT_EQ(cell.ToString(), "<unknown>");
  EXPECT_EQ(cell.GetValue(), -1);
}

TEST(ValuesCell, SetAndCopyWriteAllFourWords) {
  kpData cell;
  cell.Set(kpTypeNumber, 3, -7, 1);
  EXPECT_EQ(cell.GetType(), kpTypeNumber);
  EXPECT_EQ(cell.GetIndex(), 3);
  EXPECT_EQ(cell.GetNumber(), -7);
  EXPECT_EQ(cell.GetScope(), 1);
  // All four words differ from those already in the cell (Number, 3, -7, 1 against Box, 9, 0, 0),
  // so a word that Copy skipped could not match by chance.
  kpData other(kpTypeBox, 9, 0, 0);
  cell.Copy(other);
  EXPECT_EQ(cell, other);
}

TEST_F(ValuesTest, DisplayTexts) {
  const int32_t gaggle = services_.Gaggles().NewGaggle(5);
  // A gaggle that is made and then killed leaves a handle that once was valid. It must read like
  // handle 0, not like the live gaggle of 5.
  const int32_t killed = services_.Gaggles().NewGaggle(1);
  services_.Gaggles().KillGaggle(killed);
  int32_t ding = 0;
  ASSERT_EQ(services_.FindSound("ding.wav", &ding), 0);
  struct Case {
    kpData value;
    std::string text;
  };
  // The texts are not uniform, and the rows pin the differences. A Boolean is TRUE for a non-zero
  // number such as 7. Quotes inside a string are not escaped. An unknown sound keeps its quotes
  // while an unknown picture has none, object types are shown without quotes, and a dead gaggle
  // answers with a capital U.
  const std::vector<Case> cases = {
      {kpData(kpTypeNumber, 0, -42, 1), "-42"},
      {kpData(kpTypeNumber, 0, 0, 1), "0"},
      {kpData(kpTypeNumber, 0, INT32_MIN, 1), "-2147483648"},
      {kpData(kpTypeNumber, 0, INT32_MAX, 1), "2147483647"},
      {kpData(kpTypeBoolean, 0, 7, 1), "TRUE"},
      {kpData(kpTypeBoolean, 0, 1, 1), "TRUE"},
      {kpData(kpTypeBoolean, 0, 0, 1), "FALSE"},
      {StringValue("hello"), "\"hello\""},
      {StringValue(""), "\"\""},
      {StringValue("say \"hi\""), "\"say \"hi\"\""},
      {kpData(kpTypeString, 0, 0, 1), "<unknown>"},  // a handle that names no entry
      {kpData(kpTypePicture, 1, 0, 1), "\"rock\""},
      {kpData(kpTypePicture, 2, 0, 1), "<unknown>"},
      {kpData(kpTypePicture, -1, 0, 1), "<unknown>"},
      {kpData(kpTypeSound, ding, 0, 1), "\"ding.wav\""},
      {kpData(kpTypeSound, 0, 0, 1), "\"<unknown>\""},
      {kpData(kpTypeBox, 0, 0, 0), "Some box."},
      {kpData(kpTypeMarker, 0, 4, 1), "Some label."},
      {kpData(kpTypeTask, 1, 0, 1), "Some task."},
      {kpData(kpTypeObject, 0, 12, 1), "Some object."},
      {kpData(kpTypeObjectType, 1, 0, 1), "Wall"},
      {kpData(kpTypeObjectType, 2, 0, 1), "<unknown>"},
      {kpData(kpTypeObjectType, -1, 0, 1), "<unknown>"},
      {kpData(kpTypeGaggle, gaggle, 0, 1), "A gaggle of 5 elements"},
      {kpData(kpTypeGaggle, killed, 0, 1), "<Unknown>"},
      {kpData(kpTypeGaggle, 0, 0, 1), "<Unknown>"},
      {kpData(kpTypeNumberPair, 0, 1, 1), "<unknown>"},
      {kpData(kpTypeBoolOp, 0, 1, 1), "<unknown>"},
      {kpData(kpTypeNoBinding, 0, 0, 1), "<unknown>"},
      {kpData(99, 0, 0, 1), "<unknown>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.value.ToString(), c.text);
  }
}

TEST_F(ValuesTest, FromStringOnAStringCell) {
  const kpData hello = StringValue("hello");
  // The result is read just for rows that change the cell; the other rows leave it empty.
  struct Case {
    std::string text;
    bool changes;
    std::string result;
  };
  // The text must start with a quote, and the value runs from there to the last quote: "a"b" gives
  // a"b, and whatever follows the last quote is dropped. A leading space, a missing closing quote
  // or a single quote that would have to serve as both ends leaves the cell as it was.
  const std::vector<Case> cases = {
      {"\"hello\"", true, "hello"},
      {"\"\"", true, ""},
      {"\"a\"b\"", true, "a\"b"},  // the closing quote is the last one
      {"\"word\" and more", true, "word"},
      {"\"  spaced  \"", true, "  spaced  "},
      {"hello", false, ""},
      {" \"hello\"", false, ""},
      {"\"no closing", false, ""},
      {"\"", false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    kpData cell = StringValue("before");
    // With a null buffer and size 0, Enumerate serves as a count of the entries. It is taken after
    // StringValue, whose own interning may add one, so that a rejected text can be shown to add
    // nothing.
    const int32_t entries = services_.Strings().Enumerate(nullptr, 0);
    cell.FromString(c.text);
    EXPECT_EQ(cell.GetType(), kpTypeString);
    if (c.changes) {
      ASSERT_NE(cell.GetText(), nullptr);
      EXPECT_EQ(*cell.GetText(), c.result);
      EXPECT_EQ(cell.GetIndex(), kpStringTable::Intern(services_.Strings(), c.result));
    } else {
      EXPECT_EQ(cell, StringValue("before"));
      EXPECT_EQ(services_.Strings().Enumerate(nullptr, 0), entries);
    }
  }
  // The display text read back gives the same handle, without a new entry.
  const int32_t entries = services_.Strings().Enumerate(nullptr, 0);
  // The cell starts with handle 0, which names no entry, so a match with the handle of hello can
  // come from the read-back alone.
  kpData cell(kpTypeString, 0, 0, 1);
  cell.FromString(hello.ToString());
  EXPECT_EQ(cell.GetIndex(), hello.GetIndex());
  EXPECT_EQ(services_.Strings().Enumerate(nullptr, 0), entries);
}

TEST_F(ValuesTest, FromStringOnANumberCell) {
  struct Case {
    std::string text;
    int32_t number;
  };
  // Leading blanks and one sign are accepted, then digits up to the first other character. Text
  // without a number gives 0, as does "- 5", where a space parts the sign from the digit.
  const std::vector<Case> cases = {
      {"123abc", 123}, {"abc", 0}, {"", 0}, {"  -45", -45}, {"\t+7x", 7},
      {"- 5", 0},      {"2147483647", INT32_MAX}, {"2147483648", INT32_MIN},  // wraps at 32 bits
      {"-2147483648", INT32_MIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The starting 99 shows that unreadable text writes 0 instead of keeping the old number, and
    // the 4 shows that the index word is left alone.
    kpData cell(kpTypeNumber, 4, 99, 1);
    cell.FromString(c.text);
    EXPECT_EQ(cell, kpData(kpTypeNumber, 4, c.number, 1));
  }
}

TEST_F(ValuesTest, FromStringOnABooleanCell) {
  struct Case {
    std::string text;
    int32_t number;
  };
  // The cell starts at 5, a number neither accepted text produces, so 5 in a row means the cell
  // was not touched. The match is exact: other case, a trailing space or a digit is refused.
  const std::vector<Case> cases = {
      {"TRUE", 1}, {"FALSE", 0}, {"true", 5}, {"False", 5}, {"TRUE ", 5}, {"1", 5}, {"", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    kpData cell(kpTypeBoolean, 0, 5, 1);
    cell.FromString(c.text);
    EXPECT_EQ(cell, kpData(kpTypeBoolean, 0, c.number, 1));
  }
}

TEST_F(ValuesTest, FromStringLooksNamesUp) {
  struct Case {
    int32_t type;
    std::string text;
    int32_t index;
  };
  // Names match without regard to case. A name that is not found still overwrites the index 42,
  // with -1 for pictures, tasks and object types but with 0 for sounds, where 0 stands for no
  // handle. The number word 8 stays.
  const std::vector<Case> cases = {
      {kpTypePicture, "rock", 1},    {kpTypePicture, "ROCK", 1},   {kpTypePicture, "bush", -1},
      {kpTypeTask, "SUB", 1},        {kpTypeTask, "main", 0},      {kpTypeTask, "none", -1},
      {kpTypeObjectType, "wall", 1}, {kpTypeObjectType, "box", -1}, {kpTypeSound, "nope.wav", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    kpData cell(c.type, 42, 8, 1);
    cell.FromString(c.text);
    EXPECT_EQ(cell, kpData(c.type, c.index, 8, 1));
  }
  // A sound is registered the first time and keeps its handle.
  kpData sound(kpTypeSound, 0, 0, 1);
  sound.FromString("boom.wav");
  EXPECT_NE(sound.GetIndex(), 0);
  EXPECT_EQ(sound.ToString(), "\"boom.wav\"");
  kpData again(kpTypeSound, 0, 0, 1);
  again.FromString("boom.wav");
  EXPECT_EQ(again.GetIndex(), sound.GetIndex());
}

TEST_F(ValuesTest, FromStringLeavesOtherTypesAlone) {
  // The element type is spelled out because a bare braced list in a range-for needs elements of a
  // single type.
  for (int32_t type : std::initializer_list<int32_t>{kpTypeEmpty, kpTypeBox, kpTypeMarker, kpTypeObject, kpTypeGaggle, kpTypeNumberPair,
                       kpTypeBoolOp, kpTypeNoBinding, 50}) {
    SCOPED_TRACE(type);
    kpData cell(type, 3, 4, 0);
    // Each text would be taken by some other type, the first by a Number cell and the second by a
    // String cell, so it is the cell's type that keeps it unchanged.
    cell.FromString("12");
    cell.FromString("\"text\"");
    EXPECT_EQ(cell, kpData(type, 3, 4, 0));
  }
}

TEST_F(ValuesTest, SetTypeChangesOnlyWhatItMust) {
  // Interned before the entries are counted, so that the changes to String below find the empty
  // text already there and the count can stay equal.
  const int32_t empty_handle = kpStringTable::Intern(services_.Strings(), "");
  struct Case {
    kpData before;
    int32_t type;
    kpData after;
  };
  // Changes to Number and Boolean keep the other three words. A change to String replaces the
  // index with the handle of the empty text, since the old index was no string handle, and keeps
  // number and scope. The remaining targets, Picture, Empty, Gaggle and -1, are refused and even
  // the type stays.
  const std::vector<Case> cases = {
      {kpData(kpTypeString, 7, 33, 1), kpTypeNumber, kpData(kpTypeNumber, 7, 33, 1)},
      {kpData(kpTypeBoolean, 0, 1, 1), kpTypeNumber, kpData(kpTypeNumber, 0, 1, 1)},
      {kpData(kpTypeNumber, 2, 9, 0), kpTypeBoolean, kpData(kpTypeBoolean, 2, 9, 0)},
      {kpData(kpTypeNumber, 2, 9, 0), kpTypeString, kpData(kpTypeString, empty_handle, 9, 0)},
      {kpData(kpTypeGaggle, 3, 0, 1), kpTypeString, kpData(kpTypeString, empty_handle, 0, 1)},
      {kpData(kpTypeNumber, 2, 9, 1), kpTypePicture, kpData(kpTypeNumber, 2, 9, 1)},
      {kpData(kpTypeNumber, 2, 9, 1), kpTypeEmpty, kpData(kpTypeNumber, 2, 9, 1)},
      {kpData(kpTypeNumber, 2, 9, 1), kpTypeGaggle, kpData(kpTypeNumber, 2, 9, 1)},
      {kpData(kpTypeNumber, 2, 9, 1), -1, kpData(kpTypeNumber, 2, 9, 1)},
  };
  const int32_t entries = services_.Strings().Enumerate(nullptr, 0);
  for (const auto& c : cases) {
    kpData cell = c.before;
    cell.SetType(c.type);
    EXPECT_EQ(cell, c.after) << c.before.GetType() << " -> " << c.type;
  }
  EXPECT_EQ(services_.Strings().Enumerate(nullptr, 0), entries);  // the empty text was reused
}

// No fixture means no string table to give a handle for the empty text. The change is then dropped
// whole, so the cell does not become a String with an index left over from a Number.
TEST(ValuesCell, SetTypeToStringWithoutARunTimeChangesNothing) {
  kpData cell(kpTypeNumber, 1, 2, 1);
  cell.SetType(kpTypeString);
  EXPECT_EQ(cell, kpData(kpTypeNumber, 1, 2, 1));
}

TEST_F(ValuesTest, OneWordValues) {
  struct Case {
    kpData value;
    int32_t word;
  };
  // Sounds, tasks and object types answer with the index word; numbers, booleans, markers and
  // objects with the number word. The two words differ in these rows, as in 9 and -6 for the
  // Number, so reading the wrong one fails. The other types answer -1.
  const std::vector<Case> cases = {
      {kpData(kpTypeSound, 5, 6, 1), 5},       {kpData(kpTypeTask, 2, 6, 1), 2},
      {kpData(kpTypeObjectType, 1, 6, 1), 1},  {kpData(kpTypeNumber, 9, -6, 1), -6},
      {kpData(kpTypeBoolean, 9, 1, 1), 1},     {kpData(kpTypeMarker, 9, 14, 1), 14},
      {kpData(kpTypeObject, 0, 77, 1), 77},    {kpData(kpTypeGaggle, 4, 0, 1), -1},
      {kpData(kpTypeEmpty, 4, 4, 1), -1},      {kpData(kpTypeNumberPair, 4, 4, 1), -1},
      {kpData(kpTypeBoolOp, 4, 4, 1), -1},     {kpData(kpTypeString, 4, 4, 1), -1},
      {kpData(kpTypePicture, 1, 4, 1), -1},    {kpData(kpTypeBox, 0, 4, 0), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.GetType());
    EXPECT_EQ(c.value.GetValue(), c.word);
  }
  // The one-word value of a gaggle is -1, but its handle can still be read from the index word.
  EXPECT_EQ(kpData(kpTypeGaggle, 4, 0, 1).GetIndex(), 4);
}

TEST_F(ValuesTest, TypedReferences) {
  const kpData text = StringValue("words");
  ASSERT_NE(text.GetText(), nullptr);
  EXPECT_EQ(*text.GetText(), "words");
  EXPECT_EQ(text.GetStringEntry(), kpStringTable::Entry(services_.Strings(), text.GetIndex()));
  // The index is a valid string handle here, so the null comes from the type check and not from a
  // failed lookup.
  EXPECT_EQ(kpData(kpTypeNumber, text.GetIndex(), 0, 1).GetText(), nullptr);

  ASSERT_NE(kpData(kpTypePicture, 0, 0, 1).GetPictureName(), nullptr);
  EXPECT_EQ(*kpData(kpTypePicture, 0, 0, 1).GetPictureName(), "tree");
  EXPECT_EQ(kpData(kpTypePicture, 5, 0, 1).GetPictureName(), nullptr);
  EXPECT_EQ(kpData(kpTypeString, 0, 0, 1).GetPictureName(), nullptr);

  // A picture operand keeps the picture's index in its number word.
  EXPECT_EQ(kpData(kpTypeString, text.GetIndex(), 1, 1).GetStringExtra(), 1);
  // The number word is 1 as in the String cell above, yet a cell of another type answers -1.
  EXPECT_EQ(kpData(kpTypePicture, 1, 1, 1).GetStringExtra(), -1);
  EXPECT_EQ(kpData(kpTypeNumber, 0, 1, 1).GetStringExtra(), -1);
}

TEST_F(ValuesTest, BoxValuesResolveInTheirOwnTable) {
  services_.Globals().Add("g0", new kpData(kpTypeNumber, 0, 100, 1));
  services_.Globals().Add("g1", new kpData());
  kpActivationRecord* call = services_.NewCall(2);
  // One of the call's two local slots is filled; the second stays empty for the null case further
  // down.
  services_.LocalBoxes(call)->Add("l0", new kpData(kpTypeNumber, 0, 200, 1));

  // Both boxes have index 0 and differ in scope alone, which picks the table: 0 leads to the
  // global holding 100, 1 to the local holding 200.
  const kpData global0(kpTypeBox, 0, 0, 0);
  const kpData local0(kpTypeBox, 0, 0, 1);
  ASSERT_NE(global0.GetBoxValue(call), nullptr);
  ASSERT_NE(local0.GetBoxValue(call), nullptr);
  EXPECT_EQ(global0.GetBoxValue(call)->GetValue(), 100);
  EXPECT_EQ(local0.GetBoxValue(call)->GetValue(), 200);
  EXPECT_EQ(global0.GetBoxValue(nullptr), global0.GetBoxValue(call));  // global boxes need no record
  // The box's cell is not resolved further.
  EXPECT_EQ(global0.GetBoxValue(call)->GetType(), kpTypeNumber);

  // No such box: out of range, an empty slot, a local box without a record, not a Box value.
  EXPECT_EQ(kpData(kpTypeBox, 2, 0, 0).GetBoxValue(call), nullptr);
  EXPECT_EQ(kpData(kpTypeBox, 1, 0, 1).GetBoxValue(call), nullptr);
  EXPECT_EQ(kpData(kpTypeBox, -1, 0, 0).GetBoxValue(call), nullptr);
  EXPECT_EQ(local0.GetBoxValue(nullptr), nullptr);
  EXPECT_EQ(kpData(kpTypeNumber, 0, 0, 0).GetBoxValue(call), nullptr);
  // Any non-zero scope means a local box.
  EXPECT_EQ(kpData(kpTypeBox, 0, 0, 7).GetBoxValue(call), local0.GetBoxValue(call));
}

TEST_F(ValuesTest, EqualTextsShareOneHandleByEveryPath) {
  kpData from_text(kpTypeString, 0, 0, 1);
  from_text.FromString("\"same\"");
  const kpData interned = StringValue("same");
  // This overload is given no table, so an equal handle shows that it reaches the same table as
  // the fixture's services.
  const int32_t through_services = kpStringTable::Intern("same");
  EXPECT_EQ(from_text.GetIndex(), interned.GetIndex());
  EXPECT_EQ(through_services, interned.GetIndex());
  // The empty text is reached once through a type change and once through a pair of quotes, and
  // both must end at one handle.
  kpData empty_one(kpTypeNumber, 0, 0, 1);
  empty_one.SetType(kpTypeString);
  kpData empty_two(kpTypeString, 0, 0, 1);
  empty_two.FromString("\"\"");
  EXPECT_EQ(empty_one.GetIndex(), empty_two.GetIndex());
}

TEST(ValuesCell, WithoutServicesLookupsAnswerAsUnknown) {
  EXPECT_EQ(kpData(kpTypeString, 1, 0, 1).ToString(), "<unknown>");
  EXPECT_EQ(kpData(kpTypePicture, 0, 0, 1).ToString(), "<unknown>");
  EXPECT_EQ(kpData(kpTypeSound, 1, 0, 1).ToString(), "\"<unknown>\"");
  EXPECT_EQ(kpData(kpTypeObjectType, 0, 0, 1).ToString(), "<unknown>");
  EXPECT_EQ(kpData(kpTypeGaggle, 1, 0, 1).ToString(), "<Unknown>");
  // A global box needs no call record, so the null answer comes from the missing global table and
  // not from the null argument.
  EXPECT_EQ(kpData(kpTypeBox, 0, 0, 0).GetBoxValue(nullptr), nullptr);
  kpData task(kpTypeTask, 3, 0, 1);
  // A lookup that cannot be made writes the same result as a name that is not found: the old index
  // 3 becomes -1 for the task and, below, 0 for the sound.
  task.FromString("main");
  EXPECT_EQ(task.GetIndex(), -1);
  kpData sound(kpTypeSound, 3, 0, 1);
  sound.FromString("ding.wav");
  EXPECT_EQ(sound.GetIndex(), 0);
}

}  // namespace
