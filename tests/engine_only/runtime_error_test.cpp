/*
 * Follows a run-time error from its construction to the message box. An error starts with a code
 * and default texts, its setters fill in names and types, and DetailedText joins code and fields
 * into the message that kpDiagnostics shows. Type numbers become capitalised names as they are
 * set, so the getters answer text. An error may gain fields while it travels: a handler can catch
 * it by reference, add the command's name and throw it on. Only the report test needs windows and
 * a box recorder, which its fixture provides.
 */
#include "engine/runtime_error.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data_type.h"
#include "engine/diagnostics.h"
#include "platform/messages.h"
#include "platform/windows.h"
#include "translator/translator.h"

namespace {

TEST(RuntimeError, NewErrorHasDefaultFieldsAndLeavesTheTranslatorText) {
  // The list mixes codes that have a message with 99 and -3, which have none: the constructor
  // takes any number unchecked. Building several errors before the last check matters, because
  // capitalising the translator's string in place would leave "UNKNOWN" there for every later
  // reader.
  for (int32_t code : {0, 1, 3, 17, 24, 99, -3}) {
    kpRuntimeException error(code);
    EXPECT_EQ(error.GetCode(), code);
    EXPECT_EQ(error.GetCommandName(), "");
    EXPECT_EQ(error.GetName(), "<unnamed>");
    EXPECT_EQ(error.GetExpectedType(), "UNKNOWN");
    EXPECT_EQ(error.GetActualType(), "UNKNOWN");
    // The box types start empty, while the plain types above start as "UNKNOWN"; the two pairs are
    // separate fields with different defaults.
    EXPECT_EQ(error.GetBoxExpectedType(), "");
    EXPECT_EQ(error.GetBoxActualType(), "");
  }
  // The capitals are a copy: the error string itself keeps its letters.
  EXPECT_EQ(kpTranslator::ErrorString(80), "Unknown");
}

TEST(RuntimeError, TypeNamesAreCapitalsOfTheErrorStrings) {
  const struct {
    // -1 and 0 both count as unknown, and 1 to 13 each have a name. Anything outside -1 to 13,
    // such as -2 or 14, gives "Error", the one result that is not in capitals.
    int32_t type;
    const char* name;
  } cases[] = {
      {-1, "UNKNOWN"}, {0, "UNKNOWN"},  {1, "STRING"},          {2, "PICTURE"},  {3, "SOUND"},
      {4, "BOX"},      {5, "NUMBER"},   {6, "UNKNOWN - NUMPAIR"}, {7, "BOOL OP"}, {8, "BOOLEAN"},
      {9, "MARKER"},   {10, "TASK"},    {11, "OBJECT"},         {12, "OBJECTTYPE"}, {13, "GAGGLE"},
      {14, "Error"},   {-5, "Error"},   {-2, "Error"},          {1000, "Error"},
  };
  for (const auto& c : cases) EXPECT_EQ(kpRuntimeException::TypeName(c.type), c.name) << c.type;
}

TEST(RuntimeError, SettersFillTheirFields) {
  kpRuntimeException wrong_ac(kpRuntimeException::kWrongACType);
  // The actual type comes first and the expected one second, and SetBoxTypes keeps that order
  // after the name. Swapping them would only show in the wording of the message.
  wrong_ac.SetTypes(kpTypeString, kpTypeNumber);
  EXPECT_EQ(wrong_ac.GetActualType(), "STRING");
  EXPECT_EQ(wrong_ac.GetExpectedType(), "NUMBER");
  EXPECT_EQ(wrong_ac.GetBoxActualType(), "");

  kpRuntimeException wrong_box(kpRuntimeException::kWrongBoxType);
  // Fills three fields at once: the name and the two box types. The plain types stay at their
  // defaults, as the "UNKNOWN" below shows.
  wrong_box.SetBoxTypes("Score", kpTypeBoolean, kpTypeGaggle);
  EXPECT_EQ(wrong_box.GetName(), "Score");
  EXPECT_EQ(wrong_box.GetBoxActualType(), "BOOLEAN");
  EXPECT_EQ(wrong_box.GetBoxExpectedType(), "GAGGLE");
  EXPECT_EQ(wrong_box.GetExpectedType(), "UNKNOWN");

  // SetName and SetBoxTypes write the same name field, so the later call wins and "Score" is gone.
  // A raiser that uses both has to mind the order.
  wrong_box.SetName("7");
  wrong_box.SetCommandName("LOAD BOX");
  EXPECT_EQ(wrong_box.GetName(), "7");
  EXPECT_EQ(wrong_box.GetCommandName(), "LOAD BOX");
}

// Builds an error of a code with the fields a raiser of that code sets.
kpRuntimeException Make(int32_t code, const char* command, const char* name, int32_t actual, int32_t expected,
                        bool box_types) {
  // Setters are called only for the fields a row gives, so the others keep the constructor's
  // defaults and a message that used one by mistake would show it.
  kpRuntimeException error(code);
  if (command) error.SetCommandName(command);
  // SetBoxTypes sets the name together with the types, so this branch needs no SetName. A missing
  // name is passed as an empty text, not as the default "<unnamed>".
  if (box_types) {
    error.SetBoxTypes(name ? name : "", actual, expected);
  } else {
    // A pair of -1 stands for a row without types. One real type is enough to make the call, and a
    // -1 left on the other side would read "UNKNOWN".
    if (actual != -1 || expected != -1) error.SetTypes(actual, expected);
    if (name) error.SetName(name);
  }
  return error;
}

// The whole text is compared, including the \r\n after the heading and the double spaces between
// sentences. Code 1 shows both types: actual STRING and expected NUMBER. Code 3 uses the expected
// type twice and never mentions the actual one, while code 21 names only the actual type. Codes 25
// and -1 have no message of their own and share the fallback text.
TEST(RuntimeError, DetailedTextOfEveryCode) {
  const struct {
    int32_t code;
    const char* command;
    // Not just a box name: depending on the code it carries a file, picture or task name, or a
    // number as text, such as item "12" for code 10 or the loop count "0" for code 16.
    const char* name;
    int32_t actual;
    int32_t expected;
    bool box_types;
    const char* text;
  } cases[] = {
      {0, nullptr, nullptr, -1, -1, false, "Oops, no error.  Strange..."},
      {1, "ADD NUMBER", nullptr, kpTypeString, kpTypeNumber, false,
       "WRONG AC TYPE!\r\nYou tried to use the command ADD NUMBER, which requires that the AC contain a valid "
       "NUMBER.  Unfortunately, the AC is currently of type STRING."},
      {2, "DIVIDE NUMBER", nullptr, -1, -1, false, "ILLEGAL DIVISION!\r\nYou tried to divide the AC by 0."},
      {3, "ADD NUMBER", "Score", kpTypeString, kpTypeNumber, true,
       "WRONG BOX TYPE!\r\nBox \"Score\" is not of type NUMBER.  You tried to use that box with the command "
       "ADD NUMBER , which needs data of type NUMBER."},
      {4, nullptr, "Score", -1, -1, false,
       "BOX NOT DEFINED!\r\nSorry, you must define the box \"Score\" before you can use it."},
      {5, nullptr, "Score", -1, -1, false,
       "BOX IS EMPTY!\r\nYou tried to use the box \"Score\" but it doesn't have a value yet.  Use the command "
       "\"STORE BOX Score\" to give it a value."},
      {6, nullptr, nullptr, -1, -1, false,
       "OBJECT IS DEAD!\r\nYou tried to access the object in the AC but that object has been killed and is now "
       "invalid."},
      {7, nullptr, "Fish", -1, -1, false,
       "OBJECT IS DEAD!\r\nYou tried to access the object in box \"Fish\" but that object has been killed and is "
       "now invalid."},
      {8, nullptr, nullptr, -1, -1, false,
       "GAGGLE IN THE GAGGLE REGISTER HAS ALREADY BEEN KILLED!\r\nYou cannot manipulate a gaggle that has "
       "already been killed."},
      {9, nullptr, nullptr, -1, -1, false,
       "GAGGLE REGISTER IS EMPTY!\r\nYou cannot use the gaggle register unless it has been set.  Use SET "
       "GAGGLE-REGISTER to set the gaggle register."},
      {10, nullptr, "12", -1, -1, false,
       "GAGGLE ITEM DOESN'T EXIST!\r\nYou tried to reference item #12 of a gaggle.  Sorry, but that item does "
       "not exist in that gaggle."},
      {11, nullptr, nullptr, -1, -1, false,
       "OUT OF MEMORY!\r\nYou ran out of memory allocating a gaggle.  Try using fewer, smaller gaggles."},
      {12, nullptr, nullptr, -1, -1, false,
       "GAGGLE TOO LARGE!\r\nYou tried to allocate a gaggle that was too large.  Try using multiple smaller "
       "gaggles."},
      {13, nullptr, "in.txt", -1, -1, false,
       "FILE COULD NOT BE READ!\r\nYou tried to read from the file \"in.txt\" but that file does not exist.  A "
       "file must exist before you can read from it."},
      {14, nullptr, "out.txt", -1, -1, false,
       "FILE COULD NOT BE WRITTEN!\r\nYou tried to write to the file \"out.txt\" but that file could not be "
       "created.  That file may already be open by someone else."},
      {15, nullptr, "in.txt", -1, -1, false,
       "END OF FILE REACHED!\r\nYou have reached the end of the file \"in.txt\".  You cannot read any more from "
       "this file."},
      {16, "SET LOOP", "0", -1, -1, false,
       "NUMBER OUT OF RANGE!\r\nYou tried to set the loop register to 0, which is less than one."},
      {17, nullptr, "car", -1, -1, false, "PICTURE NOT FOUND!\r\nThe picture \"car\" could not be found."},
      {18, nullptr, nullptr, -1, -1, false, "WAKE MAIN called from main process."},
      {19, nullptr, nullptr, -1, -1, false, "SLEEP MAIN called from secondary process."},
      {20, nullptr, "mover", -1, -1, false,
       "You cannot call the task mover with the command EXECUTE PROCESS-TASK\r\nbecause that task has one or "
       "more In/Out parameters."},
      {21, nullptr, nullptr, kpTypeNumber, kpTypeBox, false,
       "Only boxes can be used as in/out parameters. You tried to use a NUMBER"},
      {22, nullptr, nullptr, -1, -1, false, "You're low on memory.  Try closing other applications."},
      {23, nullptr, nullptr, -1, -1, false, "You're low on memory for graphics.  Try using fewer, smaller graphics."},
      {24, "ADD NUMBER", nullptr, -1, -1, false,
       "The value in the AC is not in the range of the NUMBER data type.  A NUMBER must be between -2147483648 "
       "and 2147483647"},
      {25, nullptr, nullptr, -1, -1, false, "Error in kpRuntimeException."},
      {-1, nullptr, nullptr, -1, -1, false, "Error in kpRuntimeException."},
  };
  for (const auto& c : cases) {
    // The error is const, so DetailedText must build its text without changing the fields.
    const kpRuntimeException error = Make(c.code, c.command, c.name, c.actual, c.expected, c.box_types);
    EXPECT_EQ(error.DetailedText(), c.text) << "code " << c.code;
  }
}

TEST(RuntimeError, ErrorsAreThrownByValueAndCaughtByReference) {
  try {
    try {
      // The raiser knows only the bad count, so it sets the name and leaves the command name empty
      // for a handler further out.
      kpRuntimeException error(kpRuntimeException::kLoopCountTooSmall);
      error.SetName("0");
      throw error;
    } catch (kpRuntimeException& error) {
      // Works on the thrown object itself because the handler caught a reference. Caught by value,
      // the name would go into a copy and the outer handler would still see an empty command name.
      error.SetCommandName("SET LOOP");
      // A bare throw passes on the same object with its new field.
      throw;
    }
  } catch (const kpRuntimeException& error) {
    EXPECT_EQ(error.GetCode(), 16);
    EXPECT_EQ(error.GetName(), "0");
    EXPECT_EQ(error.GetCommandName(), "SET LOOP");
  }
}

class RuntimeErrorReport : public ::testing::Test {
 protected:
  // The playground is made as a child of the host, which gives the report test a window with a
  // parent and a window without one. The asserts stop the test body from running if either window
  // could not be made.
  void SetUp() override {
    host_ = platform::MakeTopLevelWindow(400, 300, "host");
    platform::WindowCreateParams params;
    params.parent = host_;
    params.rect = platform::Rect{0, 0, 100, 100};
    playground_ = platform::MakeWindow(params);
    ASSERT_NE(host_, nullptr);
    ASSERT_NE(playground_, nullptr);
  }
  // Names only the host: the playground was created as its child.
  void TearDown() override { platform::DestroyWindow(host_); }

  platform::WindowHandle host_ = nullptr;
  platform::WindowHandle playground_ = nullptr;
  // A member, so it exists before SetUp runs and until after TearDown.
  platform::MessageBoxRecorder boxes_;
};

TEST_F(RuntimeErrorReport, DefaultDiagnosticsShowTheDetailedTextCaptionedRuntimeError) {
  kpRuntimeException error(kpRuntimeException::kIllegalDivision);
  kpDiagnostics diagnostics;
  // With the playground's window, without a window, and with a top-level
  // window that has no parent.
  for (platform::WindowHandle window : {playground_, static_cast<platform::WindowHandle>(nullptr), host_}) {
    // Without this the count below would include the boxes of the earlier windows.
    boxes_.Clear();
    diagnostics.ReportRuntimeError(error, window);
    ASSERT_EQ(boxes_.Calls().size(), 1u);
    EXPECT_EQ(boxes_.Calls()[0].text, "ILLEGAL DIVISION!\r\nYou tried to divide the AC by 0.");
    EXPECT_EQ(boxes_.Calls()[0].caption, "Runtime Error");
    // The box has no owner in all three cases, so the window handed to ReportRuntimeError does not
    // become the owner even when it is the playground.
    EXPECT_EQ(boxes_.Calls()[0].owner, nullptr);
    EXPECT_EQ(boxes_.Calls()[0].style, platform::kMbOk | platform::kMbIconExclamation);
  }
}

}  // namespace
