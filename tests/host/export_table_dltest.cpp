// The library's dynamic symbol table against the project's export table.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/exports/export_table.h"
#include "host/npkp32.h"
#include "tests/support/dl/dynamic_symbols.h"
#include "tests/support/dl/library.h"

namespace {

// What the public header declares for one export: the number of arguments,
// whether each is one 32-bit integer or a pointer, and whether the result is
// nothing, a 32-bit integer, a pointer or (the entry points) a 16-bit error.
template <class T>
constexpr bool kIsWord = std::is_same_v<T, int32_t> || std::is_pointer_v<T>;

template <class Function>
struct Declared;

template <class Result, class... Arguments>
struct Declared<Result(Arguments...)> {
  static constexpr int32_t kArgumentCount = static_cast<int32_t>(sizeof...(Arguments));
  static constexpr bool kWordArguments = (kIsWord<Arguments> && ...);
  static constexpr bool kWordResult = std::is_void_v<Result> || kIsWord<Result> || std::is_same_v<Result, NPError>;
};

struct DeclaredRow {
  std::string_view name;
  int32_t table_argument_count;
  int32_t argument_count;
  bool word_arguments;
  bool word_result;
};

constexpr DeclaredRow kDeclared[] = {
#define KP_EXPORT_ROW(name, ordinal, argument_count, stored_name)                            \
  {#name, argument_count, Declared<decltype(name)>::kArgumentCount,                          \
   Declared<decltype(name)>::kWordArguments, Declared<decltype(name)>::kWordResult},
#include "host/exports/export_table.def"
#undef KP_EXPORT_ROW
};

TEST(ExportTable, OrdinalsAreOneToCountInStoredNameOrder) {
  // Ordinals 1 to 3 are the plug-in entry points; the rest follow the byte
  // order of the stored names.
  const auto table = ExportTable();
  std::vector<kpExportRow> rows(table.begin(), table.end());
  std::sort(rows.begin(), rows.end(), [](const kpExportRow& a, const kpExportRow& b) { return a.ordinal < b.ordinal; });
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].ordinal, static_cast<int32_t>(i + 1)) << rows[i].name;
  ASSERT_GE(rows.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(rows[i].name.starts_with("NP_")) << rows[i].name;
    EXPECT_EQ(rows[i].stored_name, rows[i].name);
  }
  for (size_t i = 4; i < rows.size(); ++i) {
    EXPECT_LT(rows[i - 1].stored_name, rows[i].stored_name) << rows[i].name;
  }
}

TEST(ExportTable, StandardCallNamesCarryTheArgumentBytes) {
  std::set<std::string_view> names;
  for (const kpExportRow& row : ExportTable()) {
    EXPECT_TRUE(names.insert(row.name).second) << "duplicate " << row.name;
    if (row.ordinal <= 5) continue;  // plain entry points and the two fully decorated stubs
    const std::string expected = "_" + std::string(row.name) + "@" + std::to_string(4 * row.argument_count);
    EXPECT_EQ(row.stored_name, expected);
  }
  ASSERT_NE(FindExport("rt_InitRunTime"), nullptr);
  EXPECT_EQ(FindExport("rt_InitRunTime")->stored_name, "_rt_InitRunTime@48");
  EXPECT_EQ(FindExport("rt_DoesNotExist"), nullptr);
}

TEST(ExportTable, TheHeaderDeclaresEachExportWithItsArguments) {
  for (const DeclaredRow& row : kDeclared) {
    EXPECT_EQ(row.argument_count, row.table_argument_count) << row.name;
    EXPECT_TRUE(row.word_arguments) << row.name << ": every argument is a 32-bit integer or a pointer";
    EXPECT_TRUE(row.word_result) << row.name;
  }
}

TEST(ExportTable, LibraryExportsEveryTableNameAndNothingElse) {
  kptest::Library library;
  const std::vector<std::string> exported = kptest::DefinedDynamicSymbols(library.path());
  for (const std::string& name : exported) {
    EXPECT_NE(FindExport(name), nullptr) << "exported but not in the table: " << name;
  }
  const std::set<std::string> exported_set(exported.begin(), exported.end());
  for (const kpExportRow& row : ExportTable()) {
    EXPECT_TRUE(exported_set.count(std::string(row.name))) << "missing export " << row.name;
    EXPECT_NE(library.Find(std::string(row.name).c_str()), nullptr) << "dlsym cannot find " << row.name;
  }
}

}  // namespace
