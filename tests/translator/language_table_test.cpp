// Language tables read from files: the string files, the catalogue file and
// what makes a table invalid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/language_files.h"
#include "tests/support/temp_folder.h"
#include "translator/language_table.h"

namespace {

// The smallest valid string file: one slot, then id 0 and its text.
const char* const kValidIntrface = "1\n0\nok\n";

// A catalogue file up to its commands (each line ends with a line feed).
std::string CatalogueHead(const std::string& categories, const std::string& sub_categories,
                          const std::string& highest = "20", const std::string& version = "0.04") {
  return "h1\nh2\nname\nh4\n" + version + "\nh6\n" + highest + "\ncategories\n9\n" + categories +
         "END OF CATEGORIES\n" + sub_categories + "END OF SUB-CATEGORIES\n";
}

std::string Catalogue(const std::string& categories, const std::string& sub_categories, const std::string& commands,
                      const std::string& highest = "20", const std::string& version = "0.04") {
  return CatalogueHead(categories, sub_categories, highest, version) + commands +
         "END OF INSTRUCTION WIZARD COMMANDS\n";
}

// One command group of nine lines: name, id, category list, then six texts. Group("CMD", 1, "A")
// gives CMD, 1, A, t does, t ac, t needs, t label 1, t label 2, CMD example. A different tag lets
// a test tell two groups with the same id apart.
std::string Group(const std::string& name, int id, const std::string& list, const std::string& tag = "t") {
  return name + "\n" + std::to_string(id) + "\n" + list + "\n" + tag + " does\n" + tag + " ac\n" + tag + " needs\n" +
         tag + " label 1\n" + tag + " label 2\n" + name + " example\n";
}

// Built at the first call and shared afterwards: one category A that holds one command, CMD with
// id 1.
const std::string& ValidCatalogue() {
  static const std::string text = Catalogue("A\n", "", Group("CMD", 1, "A"));
  return text;
}

// Writes language files to a temporary folder and reads them back as language 2. Each test gets
// its own fixture and so its own folder_, but all Read calls within a test use the same lang
// subfolder. ReadRuntime and ReadCatalogue vary one file and keep the other two valid, so the
// validity of the table depends on the file under test.
class LanguageTableTest : public ::testing::Test {
 protected:
  kpLanguageTable Read(const kptest::LanguageFiles& files) {
    // A nullopt file must be absent after this write, even if an earlier Read in the same test
    // made it; the second missing-file case depends on that.
    kptest::WriteLanguageFiles(folder_.Path("lang"), files);
    return kpLanguageTable(2, folder_.Path("lang"));
  }
  kpLanguageTable ReadRuntime(const std::string& runtime) {
    return Read({runtime, kValidIntrface, ValidCatalogue()});
  }
  kpLanguageTable ReadCatalogue(const std::string& iwiz) { return Read({"1\n0\nok\n", kValidIntrface, iwiz}); }

  kptest::TempFolder folder_;
};

// The first number is both the slot count and the limit of (id, text) pairs read. With 3 and the
// ids 0, 5, 2, all three pairs are consumed, and "five" is dropped because ids run from 0 to 2.
// The file may end early, but only where an id is due: after an id without its text the table is
// invalid.
TEST_F(LanguageTableTest, StringFiles) {
  struct Slot {
    int id;
    const char* text;  // null: no text
  };
  const struct {
    const char* name;
    std::string runtime;
    bool valid;
    int slots;
    std::vector<Slot> expected;
  } cases[] = {
      {"ids outside the slots are dropped", "3\n0\nzero\n5\nfive\n2\ntwo\n", true, 3,
       {{0, "zero"}, {1, nullptr}, {2, "two"}, {5, nullptr}, {-1, nullptr}}},
      {"a later pair replaces an earlier one", "2\n1\nfirst\n1\nsecond\n", true, 2, {{1, "second"}, {0, nullptr}}},
      {"the end where an id is due keeps the table", "3\n0\nzero\n", true, 3, {{0, "zero"}, {1, nullptr}}},
      {"the end where a text is due breaks it", "3\n0\nzero\n1\n", false, 3, {}},
      {"lines after the last pair are not read", "1\n0\nzero\n0\nother\n", true, 1, {{0, "zero"}}},
      {"a negative count breaks the table", "-1\n0\nzero\n", false, 0, {}},
      {"a file without a count breaks the table", "// nothing\n", false, 0, {}},
      {"a huge count is no allocation", "2000000000\n1999999999\nlast\n7\nseven\n", true, 2000000000,
       {{7, "seven"}, {1999999999, "last"}, {8, nullptr}}},
      {"an id line without digits is id 0", "2\nabc\nzero\n", true, 2, {{0, "zero"}}},
      {"comments, blanks and CR LF", "// head\r\n2\r\n\r\n1\r\n  one  // note\r\n", true, 2, {{1, "  one"}}},
  };
  for (const auto& c : cases) {
    const kpLanguageTable table = ReadRuntime(c.runtime);
    EXPECT_EQ(table.IsValid(), c.valid) << c.name;
    // For an invalid table the slot count and texts given in the case are not compared.
    if (!c.valid) continue;
    EXPECT_EQ(table.NumErrorStrings(), c.slots) << c.name;
    for (const Slot& slot : c.expected) {
      // The getter answers null both for an empty slot and for an id outside the range, -1
      // included.
      const std::string* text = table.GetErrorString(slot.id);
      if (slot.text == nullptr) {
        EXPECT_EQ(text, nullptr) << c.name << " id " << slot.id;
      } else {
        ASSERT_NE(text, nullptr) << c.name << " id " << slot.id;
        EXPECT_EQ(*text, slot.text) << c.name << " id " << slot.id;
      }
    }
  }
}

TEST_F(LanguageTableTest, MissingFilesMakeTheTableInvalid) {
  const std::string runtime = "1\n0\nok\n";
  const struct {
    const char* name;
    kptest::LanguageFiles files;
  } cases[] = {
      {"no runtime.txt", {std::nullopt, kValidIntrface, ValidCatalogue()}},
      {"no intrface.txt", {runtime, std::nullopt, ValidCatalogue()}},
      {"no IWiz.txt", {runtime, kValidIntrface, std::nullopt}},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Read(c.files).IsValid()) << c.name;
  }
  // The same files, complete, give a valid table, so the failures above come from the missing file
  // alone.
  EXPECT_TRUE(Read({runtime, kValidIntrface, ValidCatalogue()}).IsValid());
  EXPECT_FALSE(kpLanguageTable(2, folder_.Path("no such folder")).IsValid());
}

TEST_F(LanguageTableTest, FileNamesIgnoreCase) {
  // The names differ from runtime.txt, intrface.txt and IWiz.txt only in case, which matters on
  // file systems that tell cases apart.
  kptest::WriteLanguageFiles(folder_.Path("upper"), {"1\n0\nok\n", kValidIntrface, ValidCatalogue()}, "RUNTIME.TXT",
                             "Intrface.Txt", "iwiz.TXT");
  const kpLanguageTable table(2, folder_.Path("upper"));
  EXPECT_TRUE(table.IsValid());
  EXPECT_EQ(table.GetCommandName(1), "CMD");
}

TEST_F(LanguageTableTest, SmallSpanishCatalogue) {
  // The texts are compared as raw bytes: an accented letter is one byte, such as 0xFA, and reading
  // must not convert it.
  const kpLanguageTable table = Read(kptest::SmallSpanish());
  ASSERT_TRUE(table.IsValid());
  EXPECT_EQ(table.Language(), 2);
  ASSERT_NE(table.Catalogue(), nullptr);
  EXPECT_EQ(table.Catalogue()->HeaderName(), "Asistente de Instrucciones");
  EXPECT_EQ(table.GetVersion(), 0.04f);
  EXPECT_EQ(table.HighestCommandID(), 10);

  const struct {
    const char* name;
    int separator, sub_category, top_group;
    std::vector<int32_t> commands;
  } categories[] = {
      {"Principiantes", 0, 0, 1, {1}},
      {"Todas", 0, 0, 1, {1, 5}},
      {"______", 1, 0, 0, {}},
      {"N\xFAmeros", 0, 0, 0, {1}},
      {"Principiantes - N\xFAmeros", 0, 1, 0, {}},
  };
  ASSERT_EQ(table.GetNumCategories(), 5);
  for (int i = 0; i < 5; ++i) {
    const kpCatalogueCategory* record = table.Catalogue()->Category(i);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->name, categories[i].name);
    EXPECT_EQ(record->separator, categories[i].separator) << i;
    EXPECT_EQ(record->sub_category, categories[i].sub_category) << i;
    EXPECT_EQ(record->top_group, categories[i].top_group) << i;
    EXPECT_EQ(record->commands, categories[i].commands) << i;
  }

  EXPECT_EQ(table.GetCommandName(1), "SUMAR N\xDAMERO");
  EXPECT_EQ(table.GetCommandWhatItDoes(1), "Suma el n\xFAmero indicado al AC.");
  EXPECT_EQ(table.GetCommandACIs(5), "N\xDAMERO");
  EXPECT_EQ(table.GetCommandDataItNeeds(5), "<n\xFAmero o caja>");
  EXPECT_EQ(table.GetCommandLabel1(5), "Restar este n\xFAmero del AC:");
  EXPECT_EQ(table.GetCommandLabel2(5), "Marker not yet entered.");
  EXPECT_EQ(table.GetCommandExample(5), "RESTAR N\xDAMERO 5");
  EXPECT_EQ(table.GetCommandName(3), "");   // not defined
  EXPECT_EQ(table.GetCommandName(11), "");  // the group above the highest id was dropped
  EXPECT_EQ(table.FindCommandID("RESTAR N\xDAMERO"), 5);
  EXPECT_EQ(table.FindCommandID("FUERA"), -1);
  // The search is exact, so a name in lower case does not match.
  EXPECT_EQ(table.FindCommandID("restar n\xFAmero"), -1);
  // The fallback turns a missing text into a failed comparison instead of a null dereference.
  EXPECT_EQ(table.GetErrorString(10) ? *table.GetErrorString(10) : "", "\xA1TIPO DE AC INCORRECTO!");
  EXPECT_EQ(table.GetErrorString(12) ? *table.GetErrorString(12) : "", "  con espacios delante");
  EXPECT_EQ(table.GetInterfaceString(1), nullptr);
}

TEST_F(LanguageTableTest, CategoryRecords) {
  const std::string categories =
      "Top\n"
      "ab____cd\n"  // a separator: four underscores anywhere
      "After\n"
      " END OF CATEGORIES\n"  // a leading blank makes an ordinary record of an end line
      "___\n";                // three underscores are no separator
  // ONE lands in Top and After, as blanks around a name are trimmed, and Nobody matches no
  // category. TWO names only blanks and lands nowhere. FOUR names Sub twice and is listed there
  // twice, which gives {4, 4}.
  const std::string commands = Group("ONE", 1, " Top ,  After , Nobody") + Group("TWO", 2, " , ") +
                               Group("FOUR", 4, "Sub,Top,Sub");
  const kpLanguageTable table = ReadCatalogue(Catalogue(categories, "Sub\n", commands));
  ASSERT_TRUE(table.IsValid());
  const kpCommandCatalogue& catalogue = *table.Catalogue();
  // top_group is 1 for Top alone: After and the records behind it follow the separator, and Sub is
  // a sub-category.
  const struct {
    const char* name;
    int separator, sub_category, top_group;
    std::vector<int32_t> commands;
  } expected[] = {
      {"Top", 0, 0, 1, {1, 4}},          {"ab____cd", 1, 0, 0, {}}, {"After", 0, 0, 0, {1}},
      {" END OF CATEGORIES", 0, 0, 0, {}}, {"___", 0, 0, 0, {}},    {"Sub", 0, 1, 0, {4, 4}},
  };
  ASSERT_EQ(catalogue.NumCategories(), 6);
  for (int i = 0; i < 6; ++i) {
    const kpCatalogueCategory& record = *catalogue.Category(i);
    EXPECT_EQ(record.name, expected[i].name) << i;
    EXPECT_EQ(record.separator, expected[i].separator) << i;
    EXPECT_EQ(record.sub_category, expected[i].sub_category) << i;
    EXPECT_EQ(record.top_group, expected[i].top_group) << i;
    EXPECT_EQ(record.commands, expected[i].commands) << i;
  }
  EXPECT_EQ(table.GetCategoryName(6), "");
  EXPECT_EQ(table.GetNumCommandsInCategory(-1), 0);
  // Top holds two commands, at indexes 0 and 1, so 2 is just past the end.
  EXPECT_EQ(table.GetIthCommandInCategory(0, 2), -1);
  EXPECT_EQ(table.GetIthCommandInCategory(0, -1), -1);
}

TEST_F(LanguageTableTest, RepeatedGroupReplacesTextsAndAddsAgain) {
  const kpLanguageTable table =
      ReadCatalogue(Catalogue("A\nB\n", "", Group("OLD", 3, "A", "old") + Group("NEW", 3, "B", "new")));
  ASSERT_TRUE(table.IsValid());
  EXPECT_EQ(table.GetCommandName(3), "NEW");
  EXPECT_EQ(table.GetCommandWhatItDoes(3), "new does");
  EXPECT_EQ(table.FindCommandID("OLD"), -1);
  // The second group replaces the texts but does not take back the first one's category entry, so
  // id 3 stays in A and is added to B.
  EXPECT_EQ(table.Catalogue()->Category(0)->commands, std::vector<int32_t>{3});
  EXPECT_EQ(table.Catalogue()->Category(1)->commands, std::vector<int32_t>{3});
}

TEST_F(LanguageTableTest, BrokenCatalogues) {
  const std::string good = ValidCatalogue();
  // Removes the first occurrence of a line, which must be present: with no match find returns npos
  // and erase throws.
  auto without = [&](const std::string& line) {
    std::string text = good;
    text.erase(text.find(line), line.size());
    return text;
  };
  const struct {
    const char* name;
    std::string iwiz;
  } cases[] = {
      {"short header", "h1\nh2\nname\nh4\n0.04\n"},
      {"no END OF CATEGORIES", without("END OF CATEGORIES\n")},
      {"no END OF SUB-CATEGORIES", without("END OF SUB-CATEGORIES\n")},
      {"no END OF INSTRUCTION WIZARD COMMANDS", without("END OF INSTRUCTION WIZARD COMMANDS\n")},
      {"end inside a group", CatalogueHead("A\n", "") + "CMD\n1\nA\nx\n"},
      {"end line in other case", without("END OF SUB-CATEGORIES\n") + "end of sub-categories\n"},
      {"negative highest command id", Catalogue("A\n", "", "", "-1")},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(ReadCatalogue(c.iwiz).IsValid()) << c.name;
  }
}

TEST_F(LanguageTableTest, CatalogueNumbers) {
  const struct {
    const char* version;
    bool is_004;
  } versions[] = {{"0.04", true}, {"0.040", true}, {"0.04 released", true}, {"0.03", false}};
  for (const auto& v : versions) {
    const kpLanguageTable table = ReadCatalogue(Catalogue("A\n", "", "", "20", v.version));
    ASSERT_TRUE(table.IsValid()) << v.version;
    // Another version is no reason to refuse a catalogue: 0.03 loads too and just reads as a
    // different number.
    EXPECT_EQ(table.GetVersion() == 0.04f, v.is_004) << v.version;
  }
  // A huge highest command id is stored sparsely.
  const kpLanguageTable big = ReadCatalogue(Catalogue("A\n", "", Group("LAST", 2000000000, "A"), "2000000000"));
  ASSERT_TRUE(big.IsValid());
  EXPECT_EQ(big.GetCommandName(2000000000), "LAST");
  EXPECT_EQ(big.FindCommandID("LAST"), 2000000000);
  // An undefined id has the empty name, so the search for an empty name answers 0, which is not
  // defined here, rather than -1.
  EXPECT_EQ(big.FindCommandID(""), 0);
  EXPECT_EQ(big.GetCommandName(1999999999), "");
  EXPECT_EQ(big.Catalogue()->Category(0)->commands, std::vector<int32_t>{2000000000});
}

}  // namespace
