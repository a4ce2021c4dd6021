// Gaggles and the gaggle table: numbers, items, killing, descriptions and errors.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/data.h"
#include "engine/gaggle.h"
#include "engine/gaggle_table.h"
#include "engine/runtime_error.h"

namespace {

// The code and name of the run-time error that `action` raises; none when it raises nothing.
struct Raised {
  int32_t code;
  std::string name;
};
// Runs the action and turns a kpRuntimeException into a value the tests can compare. An exception
// of another type passes through and fails the test, so it is not mistaken for no error.
std::optional<Raised> ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const kpRuntimeException& error) {
    return Raised{error.GetCode(), error.GetName()};
  }
  return std::nullopt;
}

// gtest builds a new fixture for each TEST_F, so each test starts with its own table. The
// constructor calls Create because NewGaggle returns 0 on a table without it.
class GaggleTableTest : public ::testing::Test {
 protected:
  GaggleTableTest() { table_.Create(); }
  kpGaggleTable table_;
};

TEST_F(GaggleTableTest, CountsBelowOneMakeNothing) {
  // Zero and negative counts are answered with 0, not with a run-time error; counts that are too
  // large raise error 12 instead.
  for (int32_t count : {0, -3, INT32_MIN}) {
    SCOPED_TRACE(count);
    EXPECT_EQ(table_.NewGaggle(count), 0);
  }
  const int32_t one = table_.NewGaggle(1);
  EXPECT_NE(one, 0);
  EXPECT_EQ(table_.GetSize(one), 1);
  EXPECT_EQ(table_.Describe(one), "A gaggle of 1 element");
}

TEST_F(GaggleTableTest, DescriptionsUseSingularOnlyForOne) {
  struct Case {
    int32_t count;
    std::string text;
  };
  for (const Case& c : {Case{1, "A gaggle of 1 element"}, Case{2, "A gaggle of 2 elements"},
                        Case{5, "A gaggle of 5 elements"}, Case{1000, "A gaggle of 1000 elements"}}) {
    EXPECT_EQ(table_.Describe(table_.NewGaggle(c.count)), c.text);
  }
  // Describe answers an unknown number with a text and raises nothing, whereas GetSize raises
  // error 9 for 0 and 8 for -1.
  EXPECT_EQ(table_.Describe(0), "<Unknown>");
  EXPECT_EQ(table_.Describe(-1), "<Unknown>");
  EXPECT_EQ(table_.Describe(123456), "<Unknown>");
}

TEST_F(GaggleTableTest, ItemsStartEmptyAndAreCopiedIn) {
  const int32_t number = table_.NewGaggle(3);
  // Valid item indexes run from 0 to count - 1, here 0 to 2, and a new cell equals a default-built
  // kpData.
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(*table_.GetItem(number, i), kpData());
  const kpData value(kpTypeString, 17, 2, 1);
  EXPECT_EQ(table_.SetItem(number, 2, &value), 0);
  // GetItem returns a pointer to the table's own cell. It is kept to show that the refused SetItem
  // below does not move that cell.
  kpData* item = table_.GetItem(number, 2);
  EXPECT_EQ(*item, value);
  EXPECT_NE(item, &value);  // a copy, not the caller's cell
  // A null cell is refused and changes nothing.
  EXPECT_EQ(table_.SetItem(number, 2, nullptr), -2);
  EXPECT_EQ(*table_.GetItem(number, 2), value);
  // Item cells stay where they are.
  EXPECT_EQ(table_.GetItem(number, 2), item);
}

TEST_F(GaggleTableTest, ItemsOutsideTheGaggleRaiseError10WithTheItemNumber) {
  const int32_t number = table_.NewGaggle(3);
  const kpData value(kpTypeNumber, 0, 1, 1);
  struct Case {
    int32_t index;
    std::string name;
  };
  // The error name is the one-based item number, index + 1, so index 3 of a three-item gaggle is
  // reported as 4. The sum needs more than 32 bits: INT32_MAX gives 2147483648, which int32_t
  // cannot hold.
  for (const Case& c : {Case{3, "4"}, Case{-1, "0"}, Case{100, "101"}, Case{INT32_MAX, "2147483648"},
                        Case{INT32_MIN, "-2147483647"}}) {
    SCOPED_TRACE(c.index);
    auto get = ErrorOf([&] { table_.GetItem(number, c.index); });
    ASSERT_TRUE(get.has_value());
    EXPECT_EQ(get->code, 10);
    EXPECT_EQ(get->name, c.name);
    auto set = ErrorOf([&] { table_.SetItem(number, c.index, &value); });
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(set->code, 10);
    EXPECT_EQ(set->name, c.name);
    // Out of range wins over a null cell.
    auto set_null = ErrorOf([&] { table_.SetItem(number, c.index, nullptr); });
    ASSERT_TRUE(set_null.has_value());
    EXPECT_EQ(set_null->code, 10);
  }
}

TEST_F(GaggleTableTest, KillingDestroysOneGaggleAndKeepsItsNumberDead) {
  const int32_t first = table_.NewGaggle(2);
  const int32_t second = table_.NewGaggle(2);
  EXPECT_NE(first, second);
  const kpData value(kpTypeNumber, 0, 8, 1);
  table_.SetItem(second, 1, &value);
  EXPECT_EQ(table_.KillGaggle(first), 0);
  EXPECT_EQ(*table_.GetItem(second, 1), value);
  EXPECT_EQ(table_.Describe(first), "<Unknown>");
  const int32_t third = table_.NewGaggle(1);
  EXPECT_NE(third, first);  // a number is never given twice

  // The first of these kills the same gaggle a second time. The lambdas hold references to locals,
  // so they must run before the test body ends.
  const std::vector<std::function<void()>> uses = {
      [&] { table_.KillGaggle(first); },
      [&] { table_.GetItem(first, 0); },
      [&] { table_.SetItem(first, 0, &value); },
      [&] { table_.GetSize(first); },
  };
  for (const auto& use : uses) {
    auto error = ErrorOf(use);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, 8);
  }
}

TEST_F(GaggleTableTest, NumberZeroIsTheEmptyRegisterAndOtherNumbersAreUnknown) {
  const kpData value;
  struct Case {
    int32_t number;
    int32_t code;
  };
  // Zero has its own code, 9; the negative and the unused number give 8. Item index 0 and a real
  // cell are passed below, so the gaggle number decides the error.
  for (const Case& c : {Case{0, 9}, Case{-1, 8}, Case{987654, 8}}) {
    SCOPED_TRACE(c.number);
    const std::vector<std::function<void()>> uses = {
        [&] { table_.KillGaggle(c.number); },
        [&] { table_.GetItem(c.number, 0); },
        [&] { table_.SetItem(c.number, 0, &value); },
        [&] { table_.GetSize(c.number); },
    };
    for (const auto& use : uses) {
      auto error = ErrorOf(use);
      ASSERT_TRUE(error.has_value());
      EXPECT_EQ(error->code, c.code);
      EXPECT_EQ(error->name, "<unnamed>");
    }
  }
}

TEST_F(GaggleTableTest, NumbersOfAnEarlierRunNameNothing) {
  const int32_t old_number = table_.NewGaggle(4);
  table_.Destroy();
  EXPECT_FALSE(table_.HasTable());
  EXPECT_EQ(table_.Describe(old_number), "<Unknown>");
  table_.Create();
  // If numbering began again after Create, this gaggle would take old_number and the GetSize below
  // would succeed instead of raising error 8.
  table_.NewGaggle(4);
  auto error = ErrorOf([&] { table_.GetSize(old_number); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, 8);
}

TEST_F(GaggleTableTest, AGaggleMayHoldItsOwnNumber) {
  const int32_t number = table_.NewGaggle(1);
  // The second constructor argument is the cell's index, which holds the gaggle number here.
  // KillGaggle must still finish with 0 although the gaggle contains itself.
  const kpData self(kpTypeGaggle, number, 0, 1);
  table_.SetItem(number, 0, &self);
  EXPECT_EQ(table_.GetItem(number, 0)->GetIndex(), number);
  EXPECT_EQ(table_.KillGaggle(number), 0);
  EXPECT_EQ(self.GetIndex(), number);  // the value keeps the dead number
}

TEST_F(GaggleTableTest, SizeLimits) {
  auto too_large = ErrorOf([&] { table_.NewGaggle(kpGaggle::kMaxCount + 1); });
  ASSERT_TRUE(too_large.has_value());
  EXPECT_EQ(too_large->code, 12);
  auto largest = ErrorOf([&] { table_.NewGaggle(INT32_MAX); });
  ASSERT_TRUE(largest.has_value());
  EXPECT_EQ(largest->code, 12);
}

TEST_F(GaggleTableTest, TheLiveGagglesOfARunHoldAtMostSixteenMillionItemsInAll) {
  // Two halves fill the run's allowance exactly, so even one more item must be refused with error
  // 12.
  const int32_t half = kpGaggle::kMaxCount / 2;
  const int32_t first = table_.NewGaggle(half);
  table_.NewGaggle(half);
  EXPECT_EQ(table_.LiveItems(), kpGaggleTable::kMaxLiveItems);
  auto past = ErrorOf([&] { table_.NewGaggle(1); });
  ASSERT_TRUE(past.has_value());
  EXPECT_EQ(past->code, 12);
  EXPECT_EQ(table_.LiveItems(), kpGaggleTable::kMaxLiveItems);  // nothing was made
  // A destroyed gaggle gives its items back; a new run starts with none.
  table_.KillGaggle(first);
  EXPECT_NE(table_.NewGaggle(half), 0);
  table_.Destroy();
  table_.Create();
  EXPECT_EQ(table_.LiveItems(), 0);
  // One gaggle of the largest size needs the whole allowance, so this would raise error 12 if
  // items of the earlier run were still counted.
  EXPECT_NE(table_.NewGaggle(kpGaggle::kMaxCount), 0);
}

// Uses plain TEST because the fixture would call Create. Without a table a valid count still makes
// nothing, and GetSize treats 1 as an unknown number.
TEST(GaggleTableWithoutRunTime, NothingIsMadeAndNothingIsLive) {
  kpGaggleTable table;
  EXPECT_FALSE(table.HasTable());
  EXPECT_EQ(table.NewGaggle(3), 0);
  EXPECT_EQ(table.Describe(1), "<Unknown>");
  auto error = ErrorOf([&] { table.GetSize(1); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, 8);
}

}  // namespace
