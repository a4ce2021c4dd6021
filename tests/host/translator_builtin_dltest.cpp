// The built-in language through the library's ml_ exports, as a host sees it.
// Each test runs in a fresh process (ctest runs them one by one), so each
// starts without a translator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/messages.h"
#include "tests/support/builtin_catalogue_expectations.h"
#include "tests/support/dl/library.h"
#include "tests/support/dl/translator_api.h"
#include "tests/support/temp_folder.h"

namespace {

// The fixed start of the bug box's text; the tests append the id in decimal, so id 14 must end the
// text with "ID #14". The comparison is exact, so the "\n\r" order counts as well.
const std::string kBugPrefix = "Error in Language Files!!!  Please report this bug!\n\rID #";

// The members are built in the order declared: library_ must come before api_, which is made from
// it, and boxes_ comes last. Init() is left to each test, so that a test can call the exports
// before it.
class TranslatorExports : public ::testing::Test {
 protected:
  // A failed ASSERT_EQ leaves only this helper, not the test that called it.
  void Init() { ASSERT_EQ(api_.init(install_.path().c_str()), 1); }

  kptest::Library library_;
  kptest::TranslatorApi api_{library_};
  kptest::TempFolder install_;  // holds no language folder
  platform::MessageBoxRecorder boxes_;
};

TEST_F(TranslatorExports, BeforeInitNothingIsMade) {
  int32_t language = 1;
  int32_t id = 10;
  // Filled with '#' so that a '\0' at the front can only come from the call.
  std::string buffer(16, '#');
  api_.error_string(&language, &id, buffer.data());
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(api_.InterfaceString(1, 350), "");
  EXPECT_EQ(api_.CommandName(1, 1), "");
  EXPECT_EQ(api_.CategoryName(1, 0), "");
  // Failed lookups of an id give -1, while counts give 0, so a loop over the count makes no turns.
  EXPECT_EQ(api_.CommandID(1, "ADD NUMBER"), -1);
  EXPECT_EQ(api_.NumCategories(1), 0);
  EXPECT_EQ(api_.CommandsInCategory(1, 0), 0);
  EXPECT_EQ(api_.IthCommand(1, 0, 0), -1);
  EXPECT_EQ(api_.LanguageIsSupported(1), 0);
  EXPECT_TRUE(boxes_.Calls().empty());
  // The lookups above must not leave anything behind that keeps a later init from working.
  Init();
  EXPECT_EQ(api_.ErrorString(1, 10), "WRONG AC TYPE!");
}

TEST_F(TranslatorExports, NullArgumentsAreRefusedQuietly) {
  Init();
  const int32_t id = 10;
  std::string buffer(16, '#');
  api_.error_string(nullptr, &id, buffer.data());  // a null language is the current one
  EXPECT_EQ(std::string(buffer.c_str()), "WRONG AC TYPE!");
  // The buffer still holds the text of the call before, so the '\0' shows that a null id writes
  // the empty text and doesn't just return.
  api_.error_string(nullptr, nullptr, buffer.data());
  EXPECT_EQ(buffer[0], '\0');
  // There is no result to compare: the call passes by returning.
  api_.command_name(nullptr, &id, nullptr);  // no buffer: nothing written
  EXPECT_EQ(api_.CommandID(1, nullptr), -1);
  EXPECT_EQ(api_.ith_command(nullptr, nullptr, nullptr), -1);
  EXPECT_EQ(api_.commands_in_category(nullptr, nullptr), 0);
  // The translator is already made, so a null folder here is still answered with 1.
  EXPECT_EQ(api_.init(nullptr), 1);
  EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(TranslatorExports, BuiltinStrings) {
  Init();
  // The field error picks the export to ask. Quotes and blanks must match exactly: 30 ends with an
  // opening quote and 35 begins with a closing one, so a name fits between them.
  const struct {
    bool error;
    int32_t id;
    const char* text;
  } cases[] = {
      {true, 10, "WRONG AC TYPE!"},
      {true, 25, "\" is not of type"},
      {true, 30, "Sorry, you must define the box \""},
      {true, 35, "\" but it doesn't have a value yet.  Use the command \"STORE BOX"},
      {true, 36, "\" to give it a value."},
      {true, 41,
       "You cannot use the gaggle register unless it has been set.  Use SET GAGGLE-REGISTER to set the gaggle "
       "register."},
      {true, 67, "Runtime Error"},
      {true, 80, "Unknown"},
      {true, 87, "Unknown - NUMPAIR"},
      {true, 93, "ObjectType"},
      {true, 96, "Alert"},
      {true, 97, "RT Debugging"},
      {true, 100, "Can't find Tadah task."},
      {true, 107, "Too many parameters passes to process-task!"},
      {true, 116, "That language is not supported by this installation of Kelpie!"},
      {true, 126, "You're low on memory for graphics.  Try using fewer, smaller graphics."},
      {false, 20, "&File"},
      {false, 101, "TRUE"},
      {false, 131, "Quit"},
      {false, 246, "Expected \"TRUE\"."},
      {false, 350, "Parsing"},
      {false, 376, "You tried to step through the program when it wasn't paused."},
      {false, 447, "Kelpie cannot run in less than 256 colors.  Please switch your monitor to at least 256 colors."},
      {false, 456, "Can't find the Tadah task"},
      {false, 457, "You win........."},
      {false, 472, "SC Debugging"},
      {false, 473, "A gaggle of"},
      {false, 475, "elements"},
      {false, 525, "File name (as String)"},
  };
  for (const auto& c : cases) {
    // The id is streamed because every row fails on this same line; without it a failure wouldn't
    // tell which row it was.
    EXPECT_EQ(c.error ? api_.ErrorString(1, c.id) : api_.InterfaceString(1, c.id), c.text) << c.id;
  }
  // Only the shape of this text is pinned: it has some content and fits on one line.
  const std::string tagline = api_.InterfaceString(1, 132);
  EXPECT_FALSE(tagline.empty());
  EXPECT_EQ(tagline.find('\n'), std::string::npos);
  EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(TranslatorExports, IdsWithoutTextShowTheBugBox) {
  Init();
  // The ids lie in gaps (14, 66), just after the last error text tested above (126) and at the
  // extremes. -1 and 2147483647 check that the range test holds at both ends.
  const struct {
    bool error;
    int32_t id;
  } cases[] = {{true, 14}, {true, 66}, {true, 127}, {true, 128}, {true, -1}, {false, 0}, {false, 19}, {false, 530},
               {false, 531}, {false, 2147483647}};
  for (const auto& c : cases) {
    // Cleared on each turn, so that a count of one below means one box for this lookup alone.
    boxes_.Clear();
    EXPECT_EQ(c.error ? api_.ErrorString(-1, c.id) : api_.InterfaceString(-1, c.id), "") << c.id;
    // An ASSERT, because the lines below index Calls()[0], which needs at least one call.
    ASSERT_EQ(boxes_.Calls().size(), 1u) << c.id;
    // The id is shown with its sign: -1 gives "ID #-1".
    EXPECT_EQ(boxes_.Calls()[0].text, kBugPrefix + std::to_string(c.id));
    EXPECT_EQ(boxes_.Calls()[0].caption, "BUG!");
    EXPECT_EQ(boxes_.Calls()[0].style, platform::kMbOk | platform::kMbIconExclamation);
    EXPECT_EQ(boxes_.Calls()[0].owner, nullptr);
  }
}

TEST_F(TranslatorExports, Categories) {
  Init();
  const auto& expected = kptest::ExpectedBuiltinCategories();
  // An ASSERT, because the loop below runs over a fixed 43 categories.
  ASSERT_EQ(api_.NumCategories(-1), 43);
  for (int32_t i = 0; i < 43; ++i) {
    EXPECT_EQ(api_.CategoryName(-1, i), expected[i].name) << i;
    std::vector<int32_t> listed;
    // The positions are walked from 0 to the count less one, so the comparison covers the order of
    // the commands as well as which ones are listed.
    for (int32_t p = 0; p < api_.CommandsInCategory(-1, i); ++p) listed.push_back(api_.IthCommand(-1, i, p));
    EXPECT_EQ(listed, expected[i].commands) << i;
  }
  EXPECT_EQ(api_.CommandsInCategory(-1, 2), 91);
  // Out of range: the empty text, 0 and -1.
  for (int32_t bad : {-1, 43, 1000}) {
    EXPECT_EQ(api_.CategoryName(-1, bad), "");
    EXPECT_EQ(api_.CommandsInCategory(-1, bad), 0);
    EXPECT_EQ(api_.IthCommand(-1, bad, 0), -1);
  }
  // Positions are bounded like categories: 28 lies past the end of category 0 and -1 before its
  // start.
  EXPECT_EQ(api_.IthCommand(-1, 0, 28), -1);
  EXPECT_EQ(api_.IthCommand(-1, 0, -1), -1);
  // Unlike a text id without a text, a bad category or position shows no bug box.
  EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(TranslatorExports, CommandNamesRoundTrip) {
  Init();
  // One flag for each id from 0 to 101. The vector is indexed by the expected command's id, so
  // those ids must stay below 102.
  std::vector<bool> defined(102, false);
  for (const kptest::ExpectedCommand& command : kptest::ExpectedBuiltinCommands()) {
    defined[command.id] = true;
    EXPECT_EQ(api_.CommandName(-1, command.id), command.name);
    // The way back from name to id works only while no two commands share a name.
    EXPECT_EQ(api_.CommandID(-1, command.name), command.id) << command.name;
  }
  // The ids that no expected command claimed are gaps: their name and help text are empty, with no
  // box shown.
  for (int32_t id = 0; id < 102; ++id) {
    if (defined[id]) continue;
    EXPECT_EQ(api_.CommandName(-1, id), "") << id;
    EXPECT_EQ(kptest::TranslatorApi::Text(api_.what_it_does, -1, id), "") << id;
  }
  for (int32_t id : {-5, 102, 2147483647}) EXPECT_EQ(api_.CommandName(-1, id), "") << id;
  // Names match exactly: a change of case or one blank before or after "ADD NUMBER" turns id 1
  // into -1.
  const struct {
    const char* name;
    int32_t id;
  } lookups[] = {{"ADD NUMBER", 1}, {"JUMP <=", 23}, {"add number", -1}, {"ADD NUMBER ", -1}, {" ADD NUMBER", -1},
                 {"", -1},          {"NO SUCH", -1}};
  for (const auto& lookup : lookups) EXPECT_EQ(api_.CommandID(-1, lookup.name), lookup.id) << lookup.name;
  EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(TranslatorExports, GivenHelpTexts) {
  Init();
  // The text given for a label that has none of its own; commands with a single argument show it
  // for label2, those with none for both.
  const char* const unset = "Marker not yet entered.";
  // The texts are pinned letter for letter, so 46 has "Doesn't Care" where 10 has "Doesn't care".
  const struct {
    int32_t id;
    const char* what;
    const char* ac;
    const char* needs;
    const char* label1;
    const char* label2;
    const char* example;
  } cases[] = {
      {1, "Adds the specified number to the AC.", "NUMBER", "<number or box>", "Add this number or box to the AC:", unset,
       "ADD NUMBER 37"},
      {3, "Changes the graphic of the object in the AC to the specified picture.", "OBJECT", "<picture name or box>",
       "Morph the AC to this picture:", unset, "MORPH OBJECT \"MyPicture\""},
      {8, "Takes the letters of the AC which are between and including the specified positions and puts them in AC.",
       "STRING", "<number or box>, <number or box>", "Start dissecting at this number or box:",
       "Finish dissecting at this number or box:", "DISSECT STRING bLen, 5"},
      {10, "Executes the specified Sub-Task; does not create a new process.", "Doesn't care", "<task name>",
       "Choose a sub-task to execute:", "Choose a box for each parameter:", "EXECUTE SUB-TASK StartGame"},
      {23, "\"Jumps\" to the specified Marker if last compare was less-than or equal (will jump when c-bit is -1 or 0).",
       "Doesn't care", "<Marker name>", "Jump to this Marker if last compare was < or =:", unset, "JUMP <= @MyMarker"},
      {39, "Moves the object in the AC to the specified location in the Playground Window.", "OBJECT",
       "<number or box>, <number or box>", "Place the AC at this x coordinate:", "Place the AC at this y coordinate:",
       "PLACE OBJECT 10, 20"},
      {46, "Waits for the user to type a number in the Conversation Window and puts it in the AC when <return> is "
           "pressed.",
       "Doesn't Care", "None", unset, unset, "READ-SCREEN NUMBER"},
      {64, "Causes the Sub-Task to end; Must appear at the end of all Sub-Tasks.", "Doesn't care", "None", unset, unset,
       "END SUB-TASK"},
      {66, "Triggers the specified task; note that this creates a new process.", "Doesn't care", "<task name>",
       "Choose an object-task to execute:", "Choose a box for each parameter:", "EXECUTE PROCESS-TASK BounceBall"},
      {98, "Puts the Conversation Window's bottom y-coordinate in the AC.", "Doesn't care", "None", unset, unset,
       "GET-TOP CONVERSATION"},
  };
  using Api = kptest::TranslatorApi;
  for (const auto& c : cases) {
    // Text() is handed the export itself, so one helper serves all six help exports, which share
    // the same signature.
    EXPECT_EQ(Api::Text(api_.what_it_does, -1, c.id), c.what) << c.id;
    EXPECT_EQ(Api::Text(api_.ac_is, -1, c.id), c.ac) << c.id;
    EXPECT_EQ(Api::Text(api_.data_it_needs, -1, c.id), c.needs) << c.id;
    EXPECT_EQ(Api::Text(api_.label1, -1, c.id), c.label1) << c.id;
    EXPECT_EQ(Api::Text(api_.label2, -1, c.id), c.label2) << c.id;
    EXPECT_EQ(Api::Text(api_.example, -1, c.id), c.example) << c.id;
  }
}

TEST_F(TranslatorExports, LanguageCheckWithoutLanguageFolder) {
  Init();
  // The value -1 means the current language in a lookup, but this check refuses it like any number
  // without a language, even while language 1 is in use.
  const struct {
    int32_t language;
    int32_t result;
  } cases[] = {{1, 1}, {2, 0}, {3, 0}, {-1, 0}, {0, 0}};
  for (const auto& c : cases) {
    boxes_.Clear();
    EXPECT_EQ(api_.LanguageIsSupported(c.language), c.result) << c.language;
    // Success must be silent, so the box checks below are only for refused languages.
    if (c.result == 1) {
      EXPECT_TRUE(boxes_.Calls().empty());
      continue;
    }
    ASSERT_EQ(boxes_.Calls().size(), 1u) << c.language;
    EXPECT_EQ(boxes_.Calls()[0].text, "That language is not supported by this installation of Kelpie!");
    EXPECT_EQ(boxes_.Calls()[0].caption, "Alert");
    EXPECT_EQ(boxes_.Calls()[0].style, platform::kMbOk);
  }
  // Language 2 without its files: every text comes from language 1, silently.
  boxes_.Clear();
  // Asking for language 2 also makes it current, so the -1 lookups below go through the fallback
  // too and still find the 43 built-in categories.
  EXPECT_EQ(api_.ErrorString(2, 10), "WRONG AC TYPE!");
  EXPECT_EQ(api_.CommandName(-1, 46), "READ-SCREEN NUMBER");
  EXPECT_EQ(api_.NumCategories(-1), 43);
  EXPECT_TRUE(boxes_.Calls().empty());
}

}  // namespace
