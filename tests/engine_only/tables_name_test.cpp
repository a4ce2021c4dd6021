// Box tables: fixed capacity, index order, case-insensitive names, copies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data.h"
#include "engine/name_table.h"

namespace {

// Checks the rules that users of kpNameTable rely on: an entry keeps its index when another is
// removed, names match whatever their letter case, and a cell has one owner at a time. The tests
// fill a table through Add, then read it back by index, by name or as a list of indices. Heap
// cells made here pass to the table once Add returns an index; after -1 they still belong to the
// caller. The copy tests come last because they judge a copied table through those same calls.
kpData* NumberCell(int32_t n) { return new kpData(kpTypeNumber, 0, n, 1); }

TEST(NameTable, TakesExactlyItsCapacityInIndexOrder) {
  kpNameTable table(3);
  EXPECT_EQ(table.GetLastIndex(), -1);
  EXPECT_EQ(table.Add("a", NumberCell(1)), 0);
  EXPECT_EQ(table.Add("b", NumberCell(2)), 1);
  EXPECT_EQ(table.Add("c", NumberCell(3)), 2);
  // Held in a unique_ptr because the full table turns it away; a bare NumberCell(4) would leak
  // here.
  auto refused = std::make_unique<kpData>(kpTypeNumber, 0, 4, 1);
  EXPECT_EQ(table.Add("d", refused.get()), -1);  // the caller keeps the cell
  EXPECT_EQ(table.GetLastIndex(), 2);
  for (int32_t i = 0; i < 3; ++i) {
    ASSERT_NE(table.GetValue(i), nullptr);
    EXPECT_EQ(table.GetValue(i)->GetNumber(), i + 1);
  }
  EXPECT_EQ(table.Find("d"), -1);
}

TEST(NameTable, AddWithoutACellGivesAnEmptyCell) {
  kpNameTable table(1);
  ASSERT_EQ(table.Add("box", nullptr), 0);
  ASSERT_NE(table.GetValue(0), nullptr);
  EXPECT_EQ(*table.GetValue(0), kpData());
}

TEST(NameTable, ATableWithoutSlotsWaitsForInit) {
  // A negative capacity counts as zero: -4 gives a table without slots just as 0 does, and only
  // Init with a positive count makes room.
  for (int32_t capacity : {0, -4}) {
    kpNameTable table(capacity);
    EXPECT_EQ(table.GetCapacity(), 0);
    auto cell = std::make_unique<kpData>();
    EXPECT_EQ(table.Add("x", cell.get()), -1);
    table.Init(0);
    EXPECT_EQ(table.GetCapacity(), 0);
    table.Init(2);
    EXPECT_EQ(table.GetCapacity(), 2);
    table.Init(5);  // has slots already: nothing changes
    EXPECT_EQ(table.GetCapacity(), 2);
    EXPECT_EQ(table.Add("x", cell.release()), 0);
  }
}

TEST(NameTable, FindIgnoresLetterCaseAndTakesTheLowestIndex) {
  kpNameTable table(5);
  table.Add("SCORE", NumberCell(1));
  table.Add("score", NumberCell(2));  // Add does not look for equal names
  // In Latin-1, \xC9 and \xE9 are the upper and lower case of one accented letter, so the match
  // has to fold bytes above 127 as well as A to Z.
  table.Add("Caf\xC9", NumberCell(3));
  table.Add("other", NumberCell(4));
  struct Case {
    const char* name;
    int32_t index;
  };
  // The first two entries differ only in case, so the three spellings give 0, the lower index. The
  // whole name must match: "othe" is one letter short of "other" and "others" one letter too long.
  for (const Case& c : {Case{"Score", 0}, Case{"score", 0}, Case{"SCORE", 0}, Case{"caf\xE9", 2}, Case{"CAF\xC9", 2},
                        Case{"cafe", -1}, Case{"othe", -1}, Case{"others", -1}, Case{"", -1}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(table.Find(c.name), c.index);
  }
  // A removed entry is skipped; the next equal name is found.
  ASSERT_EQ(table.Remove(0), 1);
  EXPECT_EQ(table.Find("Score"), 1);
}

// The failed first search matters: if Find built a lookup that Add did not update, later searches
// would go on giving -1.
TEST(NameTable, FindSeesEntriesAddedAfterAnEarlierFind) {
  kpNameTable table(4);
  table.Add("Lives", NumberCell(1));
  EXPECT_EQ(table.Find("score"), -1);
  table.Add("Score", NumberCell(2));
  table.Add("SCORE", NumberCell(3));
  EXPECT_EQ(table.Find("score"), 1);
  EXPECT_EQ(table.Find("LIVES"), 0);
  ASSERT_EQ(table.Remove(1), 1);
  EXPECT_EQ(table.Find("score"), 2);
  ASSERT_EQ(table.Remove(2), 1);
  EXPECT_EQ(table.Find("score"), -1);
}

TEST(NameTable, IndexesThatNameNoEntryAreRefused) {
  kpNameTable table(4);
  table.Add("a", NumberCell(1));
  table.Add("b", NumberCell(2));
  ASSERT_EQ(table.Remove(1), 1);
  // Index 1 was removed, 2 and 3 are unused slots, 4 is the capacity itself, and -1 and 100 lie
  // outside the table.
  for (int32_t index : {-1, 1, 2, 3, 4, 100}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(table.GetValue(index), nullptr);
    EXPECT_EQ(table.GetName(index), "<unknown>");
    EXPECT_EQ(table.Remove(index), 0);
  }
  // A removed index is not reused.
  EXPECT_EQ(table.Add("c", NumberCell(3)), 2);
  EXPECT_EQ(table.GetName(0), "a");
  EXPECT_EQ(table.GetName(2), "c");
}

TEST(NameTable, GetIndicesCountsEntriesAndWritesAtMostTheMaximum) {
  kpNameTable empty(3);
  EXPECT_EQ(empty.GetIndices(nullptr, 0), 0);
  kpNameTable table(6);
  for (const char* name : {"a", "b", "c", "d", "e"}) table.Add(name, nullptr);
  // The -9 filler shows how far GetIndices writes. With a maximum of 3 it still returns 5, so a
  // caller can learn the count first and size its array from that.
  std::vector<int32_t> indices(6, -9);
  EXPECT_EQ(table.GetIndices(indices.data(), 3), 5);
  EXPECT_EQ(indices, (std::vector<int32_t>{0, 1, 2, -9, -9, -9}));
  EXPECT_EQ(table.GetIndices(nullptr, 3), 5);
  EXPECT_EQ(table.GetIndices(indices.data(), 10), 5);
  EXPECT_EQ(indices, (std::vector<int32_t>{0, 1, 2, 3, 4, -9}));
}

TEST(NameTable, CopyIntoMakesSeparateCellsAtTheSameIndexes) {
  // A task table whose box list named "b" twice: capacity 3, last slot empty.
  kpNameTable task(3);
  task.Add("a", NumberCell(10));
  task.Add("b", new kpData(kpTypeString, 7, 0, 1));
  kpNameTable copy;
  ASSERT_EQ(task.CopyInto(copy), 1);
  EXPECT_EQ(copy.GetCapacity(), 3);
  EXPECT_EQ(copy.GetLastIndex(), 1);
  EXPECT_EQ(copy.GetValue(2), nullptr);
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(copy.GetName(i), task.GetName(i));
    ASSERT_NE(copy.GetValue(i), nullptr);
    EXPECT_NE(copy.GetValue(i), task.GetValue(i));
    EXPECT_EQ(*copy.GetValue(i), *task.GetValue(i));
  }
  // A cell shared by both tables would show 99 in the source too.
  copy.GetValue(0)->Set(kpTypeNumber, 0, 99, 1);
  EXPECT_EQ(task.GetValue(0)->GetNumber(), 10);
  // The copy keeps working as a table of its own.
  EXPECT_EQ(copy.Add("c", nullptr), 2);
  EXPECT_EQ(copy.Find("C"), 2);
}

TEST(NameTable, CopyIntoEdgeCases) {
  kpNameTable no_slots;
  kpNameTable destination;
  EXPECT_EQ(no_slots.CopyInto(destination), 1);
  EXPECT_EQ(destination.GetCapacity(), 0);

  kpNameTable source(2);
  source.Add("a", nullptr);
  source.Add("b", nullptr);
  kpNameTable used(2);
  used.Add("x", nullptr);
  // The copy must keep indexes equal, since boxes are addressed by number. The occupied slot 0
  // breaks that, so the copy reports failure.
  EXPECT_EQ(source.CopyInto(used), 0);  // "a" would land at 1, not 0
  EXPECT_EQ(used.GetName(1), "a");      // what was added stays
  EXPECT_EQ(used.GetCapacity(), 2);

  kpNameTable small(1);
  EXPECT_EQ(source.CopyInto(small), 0);  // full after the first entry
  EXPECT_EQ(small.GetName(0), "a");
}

}  // namespace
