// kpTranslator on its own objects: folders, the language argument rule,
// loading on demand, the fallback to language 1, the "BUG!" box and the
// language check. The process-wide translator is left alone here.
#include <gtest/gtest.h>

#include <string>

#include "platform/messages.h"
#include "tests/support/language_files.h"
#include "tests/support/temp_folder.h"
#include "translator/language_table.h"
#include "translator/translator.h"

namespace {

using platform::MessageBoxCall;

// The tests append the decimal id to this prefix and compare whole strings, so the unusual order
// of "\n\r" (line feed first) is part of what is checked.
const std::string kBugPrefix = "Error in Language Files!!!  Please report this bug!\n\rID #";
const std::string kNotSupported = "That language is not supported by this installation of Kelpie!";
const std::string kOldVersion =
    "You have an old version of the language files.  You must update these files before you can switch to this "
    "language.";

// The string getters give a null pointer when there is no text. Turning that into a marker makes a
// missing text fail as a plain string mismatch, instead of the test dereferencing null.
std::string Text(const std::string* text) { return text ? *text : "<no text>"; }

// Each test gets a fresh folder without language files and its own translator. The order of the
// members matters: install_ must be built before translator_, whose constructor takes its path.
// The recorder lives as long as the test and collects the boxes that would otherwise be shown.
class TranslatorTest : public ::testing::Test {
 protected:
  // May be called at any point of a test, also again with other files. The translator is not told
  // about it and notices new files only when a request makes it look.
  void WriteSpanish(const kptest::LanguageFiles& files) {
    kptest::WriteLanguageFiles(kptest::SpanishFolder(install_.path()), files);
  }

  kptest::TempFolder install_;
  kpTranslator translator_{install_.path()};
  platform::MessageBoxRecorder boxes_;
};

TEST_F(TranslatorTest, LanguageFolders) {
  EXPECT_STREQ(kpTranslator::GetLanguageFolderName(1), "");
  EXPECT_STREQ(kpTranslator::GetLanguageFolderName(2), "spanish");
  // An unknown language gives null and not "", because "" is the valid answer for language 1,
  // which has no subfolder of its own.
  for (int language : {-1, 0, 3, 1000}) EXPECT_EQ(kpTranslator::GetLanguageFolderName(language), nullptr);
  EXPECT_EQ(translator_.LanguageFolder(), install_.path() + "/language");
  EXPECT_EQ(translator_.GetLanguageFolder(2), install_.path() + "/language/spanish");
  // This getter returns a string by value, so here an empty string is what marks an unknown
  // language.
  EXPECT_EQ(translator_.GetLanguageFolder(3), "");
  EXPECT_EQ(translator_.CurrentLanguage(), 1);
  // The table of language 1 is there although the folder holds no language files.
  ASSERT_NE(translator_.GetLanguage(1), nullptr);
  EXPECT_EQ(translator_.GetLanguage(1)->Language(), 1);
}

// One translator serves all rows, so the language set by a row is still current when the next one
// starts. Neighbouring rows therefore use different languages: a getter that ignored its argument
// would leave the earlier number in place and fail.
TEST_F(TranslatorTest, LanguageArgumentBecomesCurrent) {
  // Every getter applies the rule first, even where it gives nothing at once.
  const struct {
    const char* name;
    int language;
    // Lambdas without captures convert to plain function pointers, which lets getters with
    // different parameters and results share one table. Each carries its own expectation and runs
    // twice, so the result must be the same for the explicit language and for the current one.
    void (*call)(kpTranslator&, int);
  } cases[] = {
      {"command name of id 0", 2, [](kpTranslator& t, int l) { EXPECT_EQ(t.GetCommandName(0, l), ""); }},
      {"command id of the empty name", 5, [](kpTranslator& t, int l) { EXPECT_EQ(t.GetCommandID("", l), -1); }},
      {"example of id -3", 7, [](kpTranslator& t, int l) { EXPECT_EQ(t.GetCommandExample(-3, l), ""); }},
      {"category count", 3, [](kpTranslator& t, int l) { EXPECT_EQ(t.GetNumCategories(l), 43); }},
      {"error string", 9, [](kpTranslator& t, int l) { EXPECT_EQ(Text(t.GetErrorString(10, l)), "WRONG AC TYPE!"); }},
      {"category name", 0, [](kpTranslator& t, int l) { EXPECT_EQ(t.GetCategoryName(2, l), "All Commands"); }},
  };
  for (const auto& c : cases) {
    c.call(translator_, c.language);
    // The number is taken over without a check of whether such a language exists. After the row
    // with 9, the current language is 9 while the text still came from language 1.
    EXPECT_EQ(translator_.CurrentLanguage(), c.language) << c.name;
    c.call(translator_, kpTranslator::kCurrentLanguage);
    EXPECT_EQ(translator_.CurrentLanguage(), c.language) << c.name << " (-1 keeps it)";
  }
  // Commands that are not found are answered quietly with "" or -1. A box belongs to missing error
  // and interface strings.
  EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(TranslatorTest, MissingLanguageFallsBackSilentlyAndIsTriedAgain) {
  // This call also makes 2 the current language, so the calls with -1 further down mean Spanish.
  EXPECT_EQ(Text(translator_.GetErrorString(10, 2)), "WRONG AC TYPE!");
  EXPECT_EQ(translator_.GetCommandName(46, -1), "READ-SCREEN NUMBER");
  EXPECT_TRUE(boxes_.Calls().empty());
  // The fallback answers from language 1 without storing that table under 2. Otherwise the files
  // written below would not be picked up.
  EXPECT_EQ(translator_.GetLanguage(2), nullptr);

  // Each request reads the folder again: the files written now are found.
  WriteSpanish(kptest::SmallSpanish());
  // In literals like this a hex escape runs on over every following hex digit. It ends here
  // because T is not one; a text going on with a letter from A to F would need the literal split
  // in two.
  EXPECT_EQ(Text(translator_.GetErrorString(10, -1)), "\xA1TIPO DE AC INCORRECTO!");
  EXPECT_EQ(translator_.GetCommandName(1, -1), "SUMAR N\xDAMERO");
  // A stored table stays, whatever happens to its files afterwards.
  WriteSpanish({});
  // Id 5 has not been asked for before, so the answer must come from a table loaded as a whole and
  // not from single texts remembered earlier.
  EXPECT_EQ(translator_.GetCommandName(5, -1), "RESTAR N\xDAMERO");
  EXPECT_EQ(translator_.GetCommandName(1, 1), "ADD NUMBER");
}

TEST_F(TranslatorTest, BrokenLanguageIsNotStored) {
  kptest::LanguageFiles files = kptest::SmallSpanish();
  // A single absent file is enough to refuse the whole language: the error string below comes from
  // language 1 too, though the interface file is the one taken away.
  files.intrface.reset();
  WriteSpanish(files);
  EXPECT_EQ(Text(translator_.GetErrorString(10, 2)), "WRONG AC TYPE!");
  EXPECT_EQ(translator_.GetNumCategories(2), 43);
  // Nothing half loaded stays behind, so a later request starts from the files again.
  EXPECT_EQ(translator_.GetLanguage(2), nullptr);
  EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(TranslatorTest, CommandTextsOfALoadedLanguage) {
  WriteSpanish(kptest::SmallSpanish());
  EXPECT_EQ(translator_.GetCommandName(1, 2), "SUMAR N\xDAMERO");
  EXPECT_EQ(translator_.GetCommandLabel1(1, 2), "Sumar este n\xFAmero al AC:");
  EXPECT_EQ(translator_.GetCommandName(6, 2), "");   // below the highest id, not defined
  EXPECT_EQ(translator_.GetCommandName(46, 2), "");  // above the highest id: no fallback
  // Names are looked up in the given language alone. The Spanish name finds id 5, while the
  // English name gives -1 and is not searched for in language 1.
  EXPECT_EQ(translator_.GetCommandID("RESTAR N\xDAMERO", 2), 5);
  EXPECT_EQ(translator_.GetCommandID("ADD NUMBER", 2), -1);
  EXPECT_EQ(translator_.GetNumCategories(2), 5);
  EXPECT_EQ(translator_.GetCategoryName(1, 2), "Todas");
  EXPECT_EQ(translator_.GetNumCommandsInCategory(1, 2), 2);
  // Positions in a category count from 0. With two commands, position 1 is the last one (id 5) and
  // position 2 is past the end, which gives -1.
  EXPECT_EQ(translator_.GetIthCommandInCategory(1, 1, 2), 5);
  EXPECT_EQ(translator_.GetIthCommandInCategory(1, 2, 2), -1);
  // With a count of 5, number 5 already lies past the end: empty name, no commands and no
  // fallback.
  EXPECT_EQ(translator_.GetCategoryName(5, 2), "");
  EXPECT_EQ(translator_.GetNumCommandsInCategory(5, 2), 0);
}

TEST_F(TranslatorTest, StringWithoutTextShowsTheBugBox) {
  WriteSpanish(kptest::SmallSpanish());
  const struct {
    const char* name;
    // Both getters have the same signature, so a pointer to member can choose between them and the
    // checks are written once.
    const std::string* (kpTranslator::*getter)(int32_t, int32_t);
    int id;
    int language;
  } cases[] = {
      {"built-in error 14", &kpTranslator::GetErrorString, 14, 1},
      {"built-in error 127", &kpTranslator::GetErrorString, 127, 1},
      {"built-in error outside the slots", &kpTranslator::GetErrorString, 128, 1},
      {"negative id", &kpTranslator::GetErrorString, -5, 1},
      {"built-in interface 530", &kpTranslator::GetInterfaceString, 530, 1},
      // A loaded language without the text: no fallback to language 1.
      {"Spanish error 13", &kpTranslator::GetErrorString, 13, 2},
      {"Spanish interface 350", &kpTranslator::GetInterfaceString, 350, 2},
  };
  for (const auto& c : cases) {
    // The recorder keeps adding up, so it is emptied for each row. Otherwise the count of one and
    // Calls()[0] would speak of an earlier row.
    boxes_.Clear();
    EXPECT_EQ((translator_.*c.getter)(c.id, c.language), nullptr) << c.name;
    ASSERT_EQ(boxes_.Calls().size(), 1u) << c.name;
    const MessageBoxCall& box = boxes_.Calls()[0];
    // The id is shown as it was passed, sign included: -5 ends the text with "ID #-5".
    EXPECT_EQ(box.text, kBugPrefix + std::to_string(c.id)) << c.name;
    EXPECT_EQ(box.caption, "BUG!");
    EXPECT_EQ(box.style, platform::kMbOk | platform::kMbIconExclamation);
    EXPECT_EQ(box.owner, nullptr);
  }
}

TEST_F(TranslatorTest, LanguageCheck) {
  const struct {
    int language;
    int32_t result;
    // Null stands for a supported language, for which no box may appear; otherwise it points to
    // the expected text.
    const std::string* text;
  } cases[] = {
      {1, 1, nullptr}, {2, 0, &kNotSupported}, {3, 0, &kNotSupported}, {-1, 0, &kNotSupported}, {0, 0, &kNotSupported},
  };
  for (const auto& c : cases) {
    boxes_.Clear();
    // Here -1 is not shorthand for the current language as it is in the getters. The current
    // language is 1, which is supported, and yet -1 gives 0.
    EXPECT_EQ(translator_.LanguageIsSupported(c.language), c.result) << c.language;
    EXPECT_EQ(translator_.CurrentLanguage(), 1) << "the check leaves the current language";
    if (c.text == nullptr) {
      EXPECT_TRUE(boxes_.Calls().empty()) << c.language;
      continue;
    }
    ASSERT_EQ(boxes_.Calls().size(), 1u) << c.language;
    EXPECT_EQ(boxes_.Calls()[0].text, *c.text);
    EXPECT_EQ(boxes_.Calls()[0].caption, "Alert");
    EXPECT_EQ(boxes_.Calls()[0].style, platform::kMbOk);
    EXPECT_EQ(boxes_.Calls()[0].owner, nullptr);
  }

  WriteSpanish(kptest::SmallSpanish());
  boxes_.Clear();
  // The same translator refused language 2 in the loop above. The refusal is not remembered, so
  // the files written since are found.
  EXPECT_EQ(translator_.LanguageIsSupported(2), 1);
  EXPECT_TRUE(boxes_.Calls().empty());
  EXPECT_EQ(translator_.CurrentLanguage(), 1);
}

TEST_F(TranslatorTest, OldVersionIsReportedButStaysInUse) {
  WriteSpanish(kptest::SmallSpanish("0.03"));
  EXPECT_EQ(translator_.LanguageIsSupported(2), 0);
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text, kOldVersion);
  EXPECT_EQ(boxes_.Calls()[0].caption, "Alert");
  // Passing 2 loads the text from the old files and also makes Spanish current, which the second
  // check below depends on.
  EXPECT_EQ(Text(translator_.GetErrorString(10, 2)), "\xA1TIPO DE AC INCORRECTO!");
  // The box is asked for in the current language: a second check in Spanish
  // finds neither text there and shows the two "BUG!" boxes before an empty one.
  boxes_.Clear();
  EXPECT_EQ(translator_.LanguageIsSupported(2), 0);
  ASSERT_EQ(boxes_.Calls().size(), 3u);
  // 115 is the message and 96 the caption, "Alert" in language 1. The order of the boxes shows
  // that the message is looked up first.
  EXPECT_EQ(boxes_.Calls()[0].text, kBugPrefix + "115");
  EXPECT_EQ(boxes_.Calls()[1].text, kBugPrefix + "96");
  EXPECT_EQ(boxes_.Calls()[2].text, "");
  EXPECT_EQ(boxes_.Calls()[2].caption, "");
}

TEST(TranslatorBeforeCreation, RunTimeTextsComeFromTheBuiltInLanguage) {
  // This works only before anything in the process has called Create. GTEST_SKIP leaves the test
  // body, so the checks below do not run against a translator that is already there.
  if (kpTranslator::Instance() != nullptr) GTEST_SKIP() << "the process-wide translator exists already";
  platform::MessageBoxRecorder boxes;
  EXPECT_EQ(kpTranslator::ErrorString(10), "WRONG AC TYPE!");
  EXPECT_EQ(kpTranslator::InterfaceString(350), "Parsing");
  EXPECT_EQ(kpTranslator::CommandName(46), "READ-SCREEN NUMBER");
  EXPECT_EQ(kpTranslator::CommandName(0), "");
  EXPECT_EQ(kpTranslator::CommandName(102), "");
  EXPECT_TRUE(boxes.Calls().empty());
  // The static calls return strings, so a text that is missing comes back as "" and not as null.
  // The box is still shown.
  EXPECT_EQ(kpTranslator::ErrorString(14), "");
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, kBugPrefix + "14");
  EXPECT_EQ(kpTranslator::Instance(), nullptr) << "looking texts up creates no translator";
}

// This has to make the first Create call of the process, because `made` would otherwise carry an
// earlier folder. Nothing here takes the translator down again, so tests that run later find
// Instance() set.
TEST(TranslatorProcessWide, CreateKeepsTheFirstFolder) {
  kptest::TempFolder first;
  kptest::TempFolder second;
  kpTranslator& made = kpTranslator::Create(first.path());
  EXPECT_EQ(&kpTranslator::Create(second.path()), &made);
  EXPECT_EQ(kpTranslator::Instance(), &made);
  EXPECT_EQ(made.LanguageFolder(), first.path() + "/language");
  EXPECT_EQ(kpTranslator::ErrorString(96), "Alert");
}

}  // namespace
