// The built-in table of language 1: slot counts, category records, and the
// rules every command record's help texts follow.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "tests/support/builtin_catalogue_expectations.h"
#include "translator/language_table.h"

namespace {

// The text a command record holds where it has no label; CommandRecords compares with it to tell
// set labels from unset ones.
const std::string kUnsetLabel = "Marker not yet entered.";

// Goes through ids 0 to slots - 1 with the given getter and returns how many have a text, so error
// and interface strings share the same checks. A null result is an unused slot, not a failure; a
// text that is present must be 1 to 254 bytes long, without a blank at either end.
int CountTexts(const kpLanguageTable& table, const std::string* (kpLanguageTable::*getter)(int32_t) const,
               int slots) {
  int count = 0;
  for (int id = 0; id < slots; ++id) {
    const std::string* text = (table.*getter)(id);
    if (text == nullptr) continue;
    ++count;
    EXPECT_FALSE(text->empty()) << id;
    EXPECT_LT(text->size(), 255u) << id;
    EXPECT_NE(text->front(), ' ') << id;
    EXPECT_NE(text->back(), ' ') << id;
  }
  return count;
}

TEST(BuiltinLanguage, StringSlots) {
  const kpLanguageTable table;
  EXPECT_TRUE(table.IsValid());
  EXPECT_EQ(table.Language(), 1);
  EXPECT_EQ(table.NumErrorStrings(), 128);
  EXPECT_EQ(table.NumInterfaceStrings(), 531);
  // 87 of the 128 slots hold a text, so the other 41 ids must answer null.
  EXPECT_EQ(CountTexts(table, &kpLanguageTable::GetErrorString, 128), 87);
  EXPECT_EQ(CountTexts(table, &kpLanguageTable::GetInterfaceString, 531), 388);
}

TEST(BuiltinLanguage, CategoryRecords) {
  const kpLanguageTable table;
  // An assertion, since the loop dereferences the catalogue.
  ASSERT_NE(table.Catalogue(), nullptr);
  const auto& expected = kptest::ExpectedBuiltinCategories();
  ASSERT_EQ(table.GetNumCategories(), static_cast<int32_t>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    const kpCatalogueCategory& record = *table.Catalogue()->Category(static_cast<int32_t>(i));
    EXPECT_EQ(record.name, expected[i].name) << i;
    EXPECT_EQ(record.separator, expected[i].separator) << i;
    EXPECT_EQ(record.sub_category, expected[i].sub_category) << i;
    EXPECT_EQ(record.top_group, expected[i].top_group) << i;
    EXPECT_EQ(record.commands, expected[i].commands) << i;
  }
}

TEST(BuiltinLanguage, CommandRecords) {
  const kpLanguageTable table;
  EXPECT_EQ(table.HighestCommandID(), 101);
  EXPECT_EQ(table.GetVersion(), 0.04f);
  std::set<int32_t> defined;
  for (const kptest::ExpectedCommand& command : kptest::ExpectedBuiltinCommands()) defined.insert(command.id);
  // With ids from 0 to 101, 94 defined ones leave 8 for the empty-record check in the loop.
  ASSERT_EQ(defined.size(), 94u);

  // Operand counts: the commands with two operands (or a task and its
  // parameter boxes) have a second label; those that need no data have none.
  const std::set<int32_t> two_labels = {8, 10, 34, 39, 40, 43, 48, 51, 66, 83};
  const std::regex ac_type("[A-Z]+|Doesn't care|Doesn't Care");
  // Accepts None, one operand such as <number>, or two as in <number>, <box>.
  const std::regex data_needed("None|<[^<>]+>(, <[^<>]+>)?");
  int unset_label1 = 0;
  int unset_label2 = 0;
  for (int32_t id = 0; id <= 101; ++id) {
    // The order matters: the checks below use the indexes, from 0 for the name to 6 for the
    // example.
    const std::string fields[] = {table.GetCommandName(id),        table.GetCommandWhatItDoes(id),
                                  table.GetCommandACIs(id),        table.GetCommandDataItNeeds(id),
                                  table.GetCommandLabel1(id),      table.GetCommandLabel2(id),
                                  table.GetCommandExample(id)};
    if (!defined.count(id)) {
      for (const std::string& field : fields) EXPECT_EQ(field, "") << id;
      continue;
    }
    for (const std::string& field : fields) {
      EXPECT_FALSE(field.empty()) << id;
      EXPECT_LT(field.size(), 255u) << id;
    }
    const std::string& name = fields[0];
    // rfind with start 0 can match only at the beginning, so the result is 0 or npos.
    EXPECT_EQ(fields[6].rfind(name, 0), 0u) << id << ": the example begins with the name";
    EXPECT_EQ(fields[1].back(), '.') << id << ": what it does is one sentence";
    EXPECT_TRUE(std::regex_match(fields[2], ac_type)) << id << ": " << fields[2];
    EXPECT_TRUE(std::regex_match(fields[3], data_needed)) << id << ": " << fields[3];
    // Compares two truths, so it fails both for a missing label on a command that needs data and
    // for a label on one that needs none.
    EXPECT_EQ(fields[4] == kUnsetLabel, fields[3] == "None") << id;
    EXPECT_EQ(fields[5] != kUnsetLabel, two_labels.count(id) == 1) << id;
    unset_label1 += fields[4] == kUnsetLabel;
    unset_label2 += fields[5] == kUnsetLabel;
  }
  EXPECT_EQ(unset_label1, 39);
  // The ten commands in two_labels have a second label, which leaves 84 of the 94 unset.
  EXPECT_EQ(unset_label2, 84);
}

}  // namespace
