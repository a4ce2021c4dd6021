/*
 * Checks how kpCommandFactory turns operand text into kpData cells, returning 0 when the text is
 * accepted and -2 when it is refused. The fixture supplies the boxes, pictures, sounds, object
 * types, tasks and markers that names are looked up in. Most tests run a table of texts and
 * compare the result, the cell and often the messages shown. TakeMessages hands over the messages
 * and empties the list, so it is called between cases to keep one case's messages out of the next.
 * Parsers given a cursor start reading there and move it on, so successive calls can read one
 * text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/command_factory.h"
#include "engine/data.h"
#include "engine/data_type.h"
#include "platform/messages.h"
#include "tests/support/parse_context.h"

namespace {

using Messages = std::vector<std::string>;

class ParserOperands : public ::testing::Test {
 protected:
  void SetUp() override {
    // Task boxes: Score 0, a 1, b 2, c 3; global boxes: Lives 0, score 1, True 2.
    context_.SetTaskBoxes({"Score", "a", "b", "c"});
    // The order of these calls gives the global boxes their indexes. The names score and True are
    // chosen to clash: score differs from the task box Score only in case, and True is what the
    // lower-case word true finds.
    context_.AddGlobalBox("Lives");
    context_.AddGlobalBox("score");
    context_.AddGlobalBox("True");
    // A name's position in each list is the index the parsers report, so Truck, Boat and mover are
    // all 1.
    context_.Services().Pictures() = {"Sky", "Truck"};
    context_.Services().ObjectTypes() = {"fish", "Boat"};
    context_.Services().Tasks() = {"main", "mover"};
    context_.Services().SoundFiles() = {"splash.wav"};
    // The 4 comes back as the number of the Marker cell, not as its index.
    context_.AddMarker("@Loop", 4);
  }

  kpCommandFactory& F() { return context_.Factory(); }
  kpTask* T() { return context_.Task(); }

  kptest::ParseContext context_;
};

// What a parser should return, followed by the four fields of the cell it should fill. In these
// tests a box's position is in index and a literal number's value in number; scope is 1 for task
// boxes and accepted literals, and 0 for global boxes and refused cells.
struct Cell {
  int32_t result;
  int32_t type;
  int32_t index;
  int32_t number;
  int32_t scope;
};

// Compares the cell only; want.result is not looked at, so callers must check the return value
// themselves. The text in what is added to a failure to tell which row it came from.
void ExpectCell(const kpData& cell, const Cell& want, const std::string& what) {
  EXPECT_EQ(cell.GetType(), want.type) << what;
  EXPECT_EQ(cell.GetIndex(), want.index) << what;
  EXPECT_EQ(cell.GetNumber(), want.number) << what;
  EXPECT_EQ(cell.GetScope(), want.scope) << what;
}

TEST_F(ParserOperands, FindBoxLooksInTheTaskFirstThenTheGlobals) {
  const struct {
    const char* name;
    int32_t result;
    int32_t index;
    int32_t local;
  } cases[] = {
      {"Score", 0, 0, 1},  // a task box and a global box of the same name: the task's
      {"SCORE", 0, 0, 1},  // names ignore case
      {"c", 0, 3, 1},     {"Lives", 0, 0, 0}, {"lives", 0, 0, 0}, {"TRUE", 0, 2, 0},
      {"Nobody", -2, -1, 0}, {"", -2, -1, 0},
  };
  for (const auto& c : cases) {
    // The 99s show that FindBox writes both outputs even when it finds nothing: a miss must leave
    // -1 and 0, not the old values.
    int32_t index = 99;
    int32_t local = 99;
    EXPECT_EQ(F().FindBox(T(), c.name, &index, &local), c.result) << c.name;
    EXPECT_EQ(index, c.index) << c.name;
    EXPECT_EQ(local, c.local) << c.name;
  }
  // Without a task only the global boxes are seen.
  int32_t index = 99;
  int32_t local = 99;
  // With no task to search, Score skips the task box at 0 and matches the global box score at 1,
  // again ignoring case.
  EXPECT_EQ(F().FindBox(nullptr, "Score", &index, &local), 0);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(local, 0);
  EXPECT_TRUE(context_.TakeMessages().empty());
}

// One row: a parser, its text, the cell it makes and the messages it shows.
struct ParseCase {
  const char* parser;
  const char* text;
  Cell want;
  Messages messages;
};

const char* const kUndefinedBox = "Box Used Without Being Defined.";

// Quoting and case matter differently per operand. An object type must be quoted, while an object
// operand may also be a box; object type names ignore case, but sound files and markers must match
// exactly. A marker takes the whole text, so a trailing space makes it unknown, whereas numbers
// and quoted object types ignore what follows them.
TEST_F(ParserOperands, OperandParsersTable) {
  // The handle is asked from the service before the table is built, so the sound row expects
  // whatever handle was given out and not a fixed number.
  const int32_t sound = [&] {
    int32_t handle = 0;
    context_.Services().FindSound("splash.wav", &handle);
    return handle;
  }();
  // A digit or a minus sign makes the text a number, even with no digits after it, so -x gives 0,
  // while +5 is looked up as a box name and refused. Values wrap at 32 bits: -2147483649 +
  // 4294967296 = 2147483647.
  const std::vector<ParseCase> cases = {
      {"number", "12abc", {0, kpTypeNumber, 0, 12, 1}, {}},
      {"number", "-x", {0, kpTypeNumber, 0, 0, 1}, {}},
      {"number", "-2147483649", {0, kpTypeNumber, 0, 2147483647, 1}, {}},
      {"number", "  7 trailing text", {0, kpTypeNumber, 0, 7, 1}, {}},
      {"number", "Score", {0, kpTypeBox, 0, 0, 1}, {}},
      {"number", "Lives", {0, kpTypeBox, 0, 0, 0}, {}},
      {"number", "+5", {-2, kpTypeEmpty, 0, 0, 0}, {kUndefinedBox}},
      {"number", "Nobody", {-2, kpTypeEmpty, 0, 0, 0}, {kUndefinedBox}},
      {"number", "", {-2, kpTypeEmpty, 0, 0, 0}, {kUndefinedBox}},
      {"boolean", "TRUE", {0, kpTypeBoolean, 0, 1, 1}, {}},
      {"boolean", "FALSE", {0, kpTypeBoolean, 0, 0, 1}, {}},
      {"boolean", "true", {0, kpTypeBox, 2, 0, 0}, {}},  // lower case: the global box True
      {"boolean", "False", {-2, kpTypeEmpty, 0, 0, 0}, {kUndefinedBox}},
      {"boolean", "b", {0, kpTypeBox, 2, 0, 1}, {}},
      {"string", "Score", {0, kpTypeBox, 0, 0, 1}, {}},
      {"string", "12", {-2, kpTypeEmpty, 0, 0, 0}, {kUndefinedBox}},
      {"sound", "\"splash.wav\"", {0, kpTypeSound, sound, 0, 1}, {}},
      {"sound", "\"SPLASH.WAV\"", {-2, kpTypeEmpty, 0, 0, 0}, {"Sound file not found."}},
      {"sound", "a", {0, kpTypeBox, 1, 0, 1}, {}},
      {"sound", "", {-2, kpTypeEmpty, 0, 0, 0}, {kUndefinedBox}},
      {"picture", "", {-2, kpTypeEmpty, 0, 0, 0}, {"Invalid Picture in Instruction:"}},
      {"picture", "\"car\"", {-2, kpTypeEmpty, 0, 0, 0}, {"Invalid Picture in Instruction:: car."}},
      {"picture", "Lives", {0, kpTypeBox, 0, 0, 0}, {}},
      {"picture", "car", {-2, kpTypeEmpty, 0, 0, 0}, {kUndefinedBox}},
      {"object type", "\"BOAT\"", {0, kpTypeObjectType, 1, 0, 1}, {}},
      {"object type", "\"fish\" extra", {0, kpTypeObjectType, 0, 0, 1}, {}},
      {"object type", "fish", {-2, kpTypeEmpty, 0, 0, 0}, {"Invalid Object Type in Instruction"}},
      {"object type", "\"shark\"", {-2, kpTypeEmpty, 0, 0, 0}, {"Invalid Object Type in Instruction"}},
      {"object type", "", {-2, kpTypeEmpty, 0, 0, 0}, {"Invalid Object Type in Instruction"}},
      {"object operand", "\"Fish\"", {0, kpTypeObjectType, 0, 0, 1}, {}},
      {"object operand", "\"shark\"", {-2, kpTypeEmpty, 0, 0, 0}, {"Invalid Object Type in Instruction"}},
      {"object operand", "c", {0, kpTypeBox, 3, 0, 1}, {}},
      {"object operand", "fish", {-2, kpTypeEmpty, 0, 0, 0}, {kUndefinedBox}},
      {"box name", "Lives", {0, kpTypeBox, 0, 0, 0}, {}},
      {"box name", "\"Lives\"", {-2, kpTypeEmpty, 0, 0, 0}, {kUndefinedBox}},
      {"box name", "12", {-2, kpTypeEmpty, 0, 0, 0}, {kUndefinedBox}},
      {"marker", "@Loop", {0, kpTypeMarker, 0, 4, 1}, {}},
      {"marker", "@Loop ", {-2, kpTypeEmpty, 0, 0, 0}, {"Marker Used Without Being Defined"}},
      {"marker", "@loop", {-2, kpTypeEmpty, 0, 0, 0}, {"Marker Used Without Being Defined"}},
      {"marker", "Loop", {-2, kpTypeEmpty, 0, 0, 0}, {"Marker Used Without Being Defined"}},
  };
  // Gives the parsers one signature so that a row can pick its own by name. The keys must match
  // the parser column exactly, because at() throws for an unknown key. ParseMarker is the one here
  // that takes no cursor.
  const std::map<std::string, std::function<int32_t(const char*, kpData*)>> parsers = {
      {"number", [&](const char* t, kpData* c) { return F().ParseNumber(T(), t, c, nullptr); }},
      {"boolean", [&](const char* t, kpData* c) { return F().ParseBoolean(T(), t, c, nullptr); }},
      {"string", [&](const char* t, kpData* c) { return F().ParseString(T(), t, c, nullptr); }},
      {"sound", [&](const char* t, kpData* c) { return F().ParseSound(T(), t, c, nullptr); }},
      {"picture", [&](const char* t, kpData* c) { return F().ParsePicture(T(), t, c, nullptr); }},
      {"object type", [&](const char* t, kpData* c) { return F().ParseObjectType(T(), t, c, nullptr); }},
      {"object operand", [&](const char* t, kpData* c) { return F().ParseObjectOperand(T(), t, c, nullptr); }},
      {"box name", [&](const char* t, kpData* c) { return F().ParseBoxName(T(), t, c, nullptr); }},
      {"marker", [&](const char* t, kpData* c) { return F().ParseMarker(T(), t, c); }},
  };
  for (const ParseCase& c : cases) {
    const std::string what = std::string(c.parser) + " [" + c.text + "]";
    // A new cell for each row keeps a refused parse from showing the values of the row before;
    // refused rows expect type Empty and zeros.
    kpData cell;
    EXPECT_EQ(parsers.at(c.parser)(c.text, &cell), c.want.result) << what;
    ExpectCell(cell, c.want, what);
    EXPECT_EQ(context_.TakeMessages(), c.messages) << what;
  }
}

TEST_F(ParserOperands, StringAndPictureLiteralsAreInterned) {
  kpData empty;
  // An empty pair of quotes is a valid String, unlike empty text, which the LiteralTable test
  // expects to be refused.
  ASSERT_EQ(F().ParseString(T(), "\"\"", &empty, nullptr), 0);
  EXPECT_EQ(empty.GetType(), kpTypeString);
  EXPECT_EQ(context_.TextOf(empty), "");

  kpData first;
  kpData second;
  ASSERT_EQ(F().ParseString(T(), "\"Blue Fish\" more", &first, nullptr), 0);
  // ParseLiteral must reach the same entry as ParseString, or the two cells would differ. The word
  // after the closing quote in the first text is not part of the string.
  ASSERT_EQ(F().ParseLiteral(T(), "\"Blue Fish\"", &second), 0);
  EXPECT_EQ(context_.TextOf(first), "Blue Fish");
  EXPECT_EQ(first, second);  // one entry and one handle per text
  EXPECT_EQ(first.GetScope(), 1);

  kpData open;
  // A string without its closing quote is accepted and runs to the end of the text.
  ASSERT_EQ(F().ParseString(T(), "\"never closed", &open, nullptr), 0);
  EXPECT_EQ(context_.TextOf(open), "never closed");

  // A picture operand: a String of the name as written, holding the picture's index.
  kpData picture;
  // The refusal shows a message, which is taken away at once so that the final check covers the
  // accepted picture alone.
  ASSERT_EQ(F().ParsePicture(T(), "\"car\"", &picture, nullptr), -2);
  context_.TakeMessages();
  // The name matches Truck without regard to case, so the number is 1, but the interned text keeps
  // the capitals that were written.
  ASSERT_EQ(F().ParsePicture(T(), "\"TRUCK\"", &picture, nullptr), 0);
  EXPECT_EQ(picture.GetType(), kpTypeString);
  EXPECT_EQ(picture.GetNumber(), 1);
  EXPECT_EQ(picture.GetScope(), 1);
  EXPECT_EQ(context_.TextOf(picture), "TRUCK");
  EXPECT_TRUE(context_.TakeMessages().empty());
}

TEST_F(ParserOperands, ParsersShareTheCursor) {
  int32_t cursor = 0;
  kpData x;
  kpData y;
  const char* text = "3 , Score trailing";
  // The cursor skips the separators as well as the token: after the 3 at position 0 it passes the
  // blanks and the comma and stops at 4, on the S of Score. The second call then stops at 10, on
  // the t of trailing.
  ASSERT_EQ(F().ParseNumber(T(), text, &x, &cursor), 0);
  EXPECT_EQ(cursor, 4);
  ASSERT_EQ(F().ParseNumber(T(), text, &y, &cursor), 0);
  EXPECT_EQ(x.GetNumber(), 3);
  EXPECT_EQ(y.GetType(), kpTypeBox);
  EXPECT_EQ(cursor, 10);

  // An object operand that is quoted is read once, from where it stood.
  cursor = 2;
  kpData type;
  // The opening quote is at 2 and the closing one at 7, so the cursor ends at 9, on the y. Trying
  // more than one kind of operand must not advance it twice.
  ASSERT_EQ(F().ParseObjectOperand(T(), "x \"boat\" y", &type, &cursor), 0);
  EXPECT_EQ(type.GetIndex(), 1);
  EXPECT_EQ(cursor, 9);
}

TEST_F(ParserOperands, LiteralTable) {
  // The form of the token decides the type without the caller naming one. In 0x10 the digits end
  // at the x, which leaves the number 0. Messages are not compared in this test.
  const struct {
    const char* token;
    Cell want;
  } cases[] = {
      {"TRUE", {0, kpTypeBoolean, 0, 1, 1}},  {"FALSE", {0, kpTypeBoolean, 0, 0, 1}},
      {"-17", {0, kpTypeNumber, 0, -17, 1}},  {"0x10", {0, kpTypeNumber, 0, 0, 1}},
      {"Lives", {0, kpTypeBox, 0, 0, 0}},     {"a", {0, kpTypeBox, 1, 0, 1}},
      {"", {-2, kpTypeEmpty, 0, 0, 0}},       {"nothing", {-2, kpTypeEmpty, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    kpData cell;
    EXPECT_EQ(F().ParseLiteral(T(), c.token, &cell), c.want.result) << c.token;
    ExpectCell(cell, c.want, c.token);
  }
}

TEST_F(ParserOperands, TaskCallsAndArgumentLists) {
  const std::string sub = "EXECUTE SUB-TASK";
  // The count column is the number of arguments read, including a refused one, while cells is the
  // size of the list afterwards. For (a, zz) the count is 2 but the list is empty. Empty
  // parentheses count as one bad argument. The name must be followed by a blank: mover(a) is taken
  // as an unknown task.
  const struct {
    const char* text;
    int32_t result;
    int32_t task;     // the Task cell's index; -1 when no cell was made
    int32_t count;
    size_t cells;
    Messages messages;
  } cases[] = {
      {"mover", 0, 1, 0, 0, {}},
      {"MOVER   ", 0, 1, 0, 0, {}},
      {"mover (a, b) c", 0, 1, 3, 3, {}},  // a token after the closing parenthesis counts too
      {"mover (TRUE, -5, \"t x\", Lives)", 0, 1, 4, 4, {}},
      {"mover (a,,b)", 0, 1, 2, 2, {}},  // consecutive commas are one separator
      {"mover ()", -2, 1, 1, 0, {kUndefinedBox, "Invalid Parameter in Execute Subtask. " + sub + "."}},
      {"mover (a, zz)", -2, 1, 2, 0, {kUndefinedBox, "Invalid Parameter in Execute Subtask. " + sub + "."}},
      {"mover a", -2, 1, 0, 0, {"Invalid Token in Execute Subtask. " + sub + "."}},
      {"mover(a)", -2, -1, 0, 0, {"Invalid Sub-Task Executed"}},
      {"nobody (a)", -2, -1, 0, 0, {"Invalid Sub-Task Executed"}},
      {"", -2, -1, 0, 0, {"Invalid Sub-Task Executed"}},
  };
  for (const auto& c : cases) {
    kpData cell;
    // Five old cells and a count of 77 are put in first, so a parser that appended to the list or
    // left the count unset would fail.
    std::vector<kpData> arguments(5);
    int32_t count = 77;
    int32_t cursor = 0;
    EXPECT_EQ(F().ParseTaskCall(T(), c.text, &cell, &arguments, &count, &cursor), c.result) << c.text;
    // The Task cell is filled before the arguments are judged, so it is expected even in rows
    // where the call as a whole returns -2.
    if (c.task >= 0) {
      ExpectCell(cell, {0, kpTypeTask, c.task, 0, 1}, c.text);
    } else {
      EXPECT_EQ(cell.GetType(), kpTypeEmpty) << c.text;
    }
    EXPECT_EQ(count, c.count) << c.text;
    EXPECT_EQ(arguments.size(), c.cells) << c.text;
    EXPECT_EQ(context_.TakeMessages(), c.messages) << c.text;
  }
}

TEST_F(ParserOperands, ArgumentCellsInOrder) {
  std::vector<kpData> arguments;
  int32_t count = 0;
  int32_t cursor = 0;
  kpData task;
  // The comma inside the quotes belongs to the string and does not separate arguments. Lives
  // stands after the parenthesis and is still the fifth one.
  ASSERT_EQ(F().ParseTaskCall(T(), "mover (c, FALSE, \"x, y\", -3) Lives", &task, &arguments, &count, &cursor), 0);
  ASSERT_EQ(count, 5);
  ASSERT_EQ(arguments.size(), 5u);
  ExpectCell(arguments[0], {0, kpTypeBox, 3, 0, 1}, "c");
  ExpectCell(arguments[1], {0, kpTypeBoolean, 0, 0, 1}, "FALSE");
  EXPECT_EQ(arguments[2].GetType(), kpTypeString);
  EXPECT_EQ(context_.TextOf(arguments[2]), "x, y");
  ExpectCell(arguments[3], {0, kpTypeNumber, 0, -3, 1}, "-3");
  ExpectCell(arguments[4], {0, kpTypeBox, 0, 0, 0}, "Lives");

  // Directly, the list starts at the cursor; nothing left means no arguments.
  cursor = 5;
  // Position 5 is the end of this five-character text. The list still holds five cells from the
  // call above and must come back empty.
  EXPECT_EQ(F().ParseArgumentList(T(), "12345", &arguments, &count, &cursor), 0);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(arguments.empty());
  // With a null cursor the list is read from the start of the text, and the parentheses do not
  // count as arguments.
  EXPECT_EQ(F().ParseArgumentList(T(), "(a)", &arguments, &count, nullptr), 0);
  EXPECT_EQ(count, 1);
}

TEST_F(ParserOperands, TypeNamesIgnoreCaseAndRefuseSilently) {
  // The expected types are written as plain numbers, so the test also fixes their values. Names in
  // quotes are refused, and so are box and objecttype.
  const struct {
    const char* text;
    int32_t result;
    int32_t type;
  } cases[] = {
      {"STRING", 0, 1}, {"String", 0, 1}, {"picture", 0, 2}, {"Sound", 0, 3},  {"NUMBER", 0, 5},
      {"boolean", 0, 8}, {"object", 0, 11}, {"GaGgLe", 0, 13}, {"box", -2, -9}, {"objecttype", -2, -9},
      {"", -2, -9},      {"\"string\"", -2, -9},
  };
  for (const auto& c : cases) {
    // A refused name must leave the caller's variable as it was, which the -9 makes visible.
    int32_t type = -9;
    EXPECT_EQ(F().ParseTypeName(T(), c.text, &type, nullptr), c.result) << c.text;
    EXPECT_EQ(type, c.type) << c.text;
  }
  EXPECT_TRUE(context_.TakeMessages().empty());
}

TEST_F(ParserOperands, MessagesHaveTheParsingFormAndObeyTheFlag) {
  kpData cell;
  ASSERT_EQ(F().ParseNumber(T(), "Nobody", &cell, nullptr), -2);
  ASSERT_EQ(context_.Boxes().Calls().size(), 1u);
  // This refers to an entry in the recorder's own list, so its fields are checked before
  // TakeMessages is called.
  const platform::MessageBoxCall& call = context_.Boxes().Calls()[0];
  EXPECT_EQ(call.owner, nullptr);
  EXPECT_EQ(call.caption, "Parsing");
  EXPECT_EQ(call.style, platform::kMbOk | platform::kMbIconExclamation);
  context_.TakeMessages();

  // With the flag off every refusal is silent and the results stay the same.
  F().SetShowErrors(0);
  // The new list and count show that a bad argument gives the same outcome without messages as
  // with them: count 2 and no cells.
  std::vector<kpData> arguments;
  int32_t count = 0;
  int32_t cursor = 0;
  EXPECT_EQ(F().ParseNumber(T(), "Nobody", &cell, nullptr), -2);
  EXPECT_EQ(F().ParsePicture(T(), "\"car\"", &cell, nullptr), -2);
  EXPECT_EQ(F().ParseSound(T(), "\"none.wav\"", &cell, nullptr), -2);
  EXPECT_EQ(F().ParseObjectType(T(), "x", &cell, nullptr), -2);
  EXPECT_EQ(F().ParseMarker(T(), "@Nowhere", &cell), -2);
  EXPECT_EQ(F().ParseTaskCall(T(), "mover (a, zz)", &cell, &arguments, &count, &cursor), -2);
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(arguments.empty());
  // A suppressed box returns 0 at once, which differs from the answer the next call passes back
  // when the flag is on.
  EXPECT_EQ(F().ErrorBox(nullptr, "text", "title", platform::kMbOk), 0);
  EXPECT_TRUE(context_.TakeMessages().empty());

  F().SetShowErrors(1);
  // Sets the reply of the recording message box, so the check below proves that ErrorBox hands the
  // user's choice back to its caller.
  context_.Boxes().SetAnswer(platform::kIdCancel);
  EXPECT_EQ(F().ErrorBox(nullptr, "text", "title", platform::kMbOkCancel), platform::kIdCancel);
  EXPECT_EQ(context_.TakeMessages(), Messages{"text"});
}

}  // namespace
