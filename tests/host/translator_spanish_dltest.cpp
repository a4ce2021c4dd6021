// A Spanish language folder made by the test, through the library's ml_
// exports. Each test runs in a fresh process (ctest runs them one by one).
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/messages.h"
#include "tests/support/dl/library.h"
#include "tests/support/dl/translator_api.h"
#include "tests/support/language_files.h"
#include "tests/support/temp_folder.h"

namespace {

// The byte 0xA1 is the inverted exclamation mark in code page 1252. The hex escape ends at the T,
// which is no hex digit.
const std::string kSpanishWrongType = "\xA1TIPO DE AC INCORRECTO!";
const std::string kOldVersion =
    "You have an old version of the language files.  You must update these files before you can switch to this "
    "language.";

// Write() and Init() are separate so that a test can choose their order, and can change the files
// after Init().
class SpanishExports : public ::testing::Test {
 protected:
  void Write(const kptest::LanguageFiles& files) {
    kptest::WriteLanguageFiles(kptest::SpanishFolder(install_.path()), files);
  }
  void Init() { ASSERT_EQ(api_.init(install_.path().c_str()), 1); }

  kptest::Library library_;
  kptest::TranslatorApi api_{library_};
  kptest::TempFolder install_;
  platform::MessageBoxRecorder boxes_;
};

TEST_F(SpanishExports, InitAfterEarlyLookupsStillSetsTheFolder) {
  Write(kptest::SmallSpanish());
  // The files are already on disk, but no folder has been given yet, so language 2 has no text and
  // the check below refuses it without a box.
  EXPECT_EQ(api_.ErrorString(2, 10), "");
  EXPECT_EQ(api_.LanguageIsSupported(2), 0);
  Init();
  EXPECT_EQ(api_.ErrorString(2, 10), kSpanishWrongType);
  // A second call with another folder changes nothing.
  kptest::TempFolder other;
  EXPECT_EQ(api_.init(other.path().c_str()), 1);
  // The other folder holds no language files, so a result of 1 shows that the first folder is
  // still the one in use.
  EXPECT_EQ(api_.LanguageIsSupported(2), 1);
  EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(SpanishExports, TextsAndTheCurrentLanguage) {
  Write(kptest::SmallSpanish());
  Init();
  // Language 1 is current until a lookup names another; -1 then follows the language last named.
  EXPECT_EQ(api_.ErrorString(-1, 10), "WRONG AC TYPE!");
  EXPECT_EQ(api_.ErrorString(2, 10), kSpanishWrongType);  // the second text of a repeated id
  EXPECT_EQ(api_.ErrorString(-1, 10), kSpanishWrongType) << "language 2 is current now";
  // Blanks at the start of a text belong to it and must survive the reading.
  EXPECT_EQ(api_.ErrorString(-1, 12), "  con espacios delante");
  EXPECT_EQ(api_.InterfaceString(-1, 0), "&Archivo");
  EXPECT_EQ(api_.LanguageIsSupported(1), 1);
  EXPECT_EQ(api_.ErrorString(-1, 11), "Usaste la orden") << "the language check leaves the current language";
  EXPECT_EQ(api_.CommandName(0, 1), "ADD NUMBER") << "language 0 becomes current; it cannot be loaded";
  // Language 0 is still current here, and its texts come from language 1.
  EXPECT_EQ(api_.ErrorString(-1, 10), "WRONG AC TYPE!");
  EXPECT_EQ(api_.CommandName(2, 1), "SUMAR N\xDAMERO");
  EXPECT_EQ(api_.CommandName(1, 1), "ADD NUMBER");
  EXPECT_EQ(api_.ErrorString(-1, 10), "WRONG AC TYPE!");
  EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(SpanishExports, Catalogue) {
  Write(kptest::SmallSpanish());
  Init();
  // Naming language 2 here makes it current for the -1 lookups below.
  ASSERT_EQ(api_.NumCategories(2), 5);
  const char* const names[] = {"Principiantes", "Todas", "______", "N\xFAmeros", "Principiantes - N\xFAmeros"};
  // An empty category is valid and keeps its place, so the categories after it don't shift.
  const int32_t counts[] = {1, 2, 0, 1, 0};
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(api_.CategoryName(-1, i), names[i]);
    EXPECT_EQ(api_.CommandsInCategory(-1, i), counts[i]);
  }
  EXPECT_EQ(api_.IthCommand(-1, 1, 0), 1);
  EXPECT_EQ(api_.IthCommand(-1, 1, 1), 5);
  EXPECT_EQ(api_.CommandID(-1, "RESTAR N\xDAMERO"), 5);
  // Names are looked up in the current language alone: the English name of command 1 isn't found.
  EXPECT_EQ(api_.CommandID(-1, "ADD NUMBER"), -1);
  EXPECT_EQ(api_.CommandName(-1, 11), "");
  EXPECT_EQ(kptest::TranslatorApi::Text(api_.example, -1, 1), "SUMAR N\xDAMERO 37");
  // A label that the Spanish files leave out gets the same text as in the built-in language.
  EXPECT_EQ(kptest::TranslatorApi::Text(api_.label2, -1, 1), "Marker not yet entered.");
}

TEST_F(SpanishExports, BrokenFilesFallBackUntilMended) {
  kptest::LanguageFiles files = kptest::SmallSpanish();
  // Copied first, because the reset below drops the text, which is needed again for the cut and
  // the mended file.
  const std::string iwiz = *files.iwiz;
  files.iwiz.reset();
  Write(files);
  Init();
  // One missing file turns the whole language off: even the error texts come from language 1.
  EXPECT_EQ(api_.ErrorString(2, 10), "WRONG AC TYPE!");
  EXPECT_EQ(api_.NumCategories(-1), 43);
  EXPECT_TRUE(boxes_.Calls().empty()) << "the fallback shows nothing";
  EXPECT_EQ(api_.LanguageIsSupported(2), 0);
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text, "That language is not supported by this installation of Kelpie!");

  // A catalogue that ends inside its commands is broken too.
  files.iwiz = iwiz.substr(0, iwiz.find("RESTAR"));
  Write(files);
  EXPECT_EQ(api_.ErrorString(-1, 10), "WRONG AC TYPE!");

  files.iwiz = iwiz;
  Write(files);
  EXPECT_EQ(api_.ErrorString(-1, 10), kSpanishWrongType) << "each lookup reads the folder again";
}

TEST_F(SpanishExports, OldVersionIsReportedAndStillUsed) {
  Write(kptest::SmallSpanish("0.03"));
  Init();
  // An old version gives 0 like a missing language, but with a text of its own.
  EXPECT_EQ(api_.LanguageIsSupported(2), 0);
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  EXPECT_EQ(boxes_.Calls()[0].text, kOldVersion);
  EXPECT_EQ(boxes_.Calls()[0].caption, "Alert");
  EXPECT_EQ(boxes_.Calls()[0].style, platform::kMbOk);
  // The version only affects the check; lookups still read the old files.
  EXPECT_EQ(api_.ErrorString(2, 10), kSpanishWrongType);
}

TEST_F(SpanishExports, VersionReadsTheSameUnderACommaDecimalLocale) {
  // Kept as a copy, since a later setlocale call may overwrite the string it returned.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  const char* chosen = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "es_ES.UTF-8", "de_DE", "fr_FR"}) {
    // Only a locale with a decimal comma will do: number parsing that follows it would stop at the
    // point and read "0.03" as 0.
    if (std::setlocale(LC_ALL, name) != nullptr && std::localeconv()->decimal_point[0] == ',') {
      chosen = name;
      break;
    }
  }
  if (chosen == nullptr) {
    // The loop may have set a locale that turned out to use a point, so the old one is put back
    // here too.
    std::setlocale(LC_ALL, previous.c_str());
    GTEST_SKIP() << "no comma-decimal locale is installed";
  }
  Write(kptest::SmallSpanish());
  Init();
  const int32_t supported = api_.LanguageIsSupported(2);
  // The locale belongs to the whole process, so it is restored before the checks, whose failure
  // messages then aren't affected by it.
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(supported, 1) << chosen;
  EXPECT_TRUE(boxes_.Calls().empty());
}

}  // namespace
