// The keyed table: hashing, handles, order, ownership, and the string table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "engine/hash_table.h"
#include "engine/string_table.h"

namespace {

// An owned item that records its own deletion.
class CountedItem final : public kpTableItem {
 public:
  // The counter belongs to the test and must outlive the item, since it is written when the item
  // is deleted.
  explicit CountedItem(int* deletions) : deletions_(deletions) {}
  void Delete() override {
    // Counts first, because the member may not be touched once the object has deleted itself. For
    // the same reason items must be made with new.
    ++*deletions_;
    delete this;
  }

 private:
  int* deletions_;
};

// The hash starts at 0 and for each byte multiplies by 31 and adds the byte as a signed value, in
// 32 bits. "ab" gives 97*31 + 98 = 3105, and 3105 % 32 is 1. Byte 233 counts as -23, which wraps
// to 4294967273 and lands in bucket 9.
TEST(HashTableHash, KnownKeysLandInTheirBuckets) {
  struct Case {
    std::string key;
    uint32_t hash;
    uint32_t buckets;
    uint32_t bucket;
  };
  // The "main" rows take their expected hash from the function itself, so they check only the
  // bucket for three table sizes. The number is pinned separately after the loop.
  const std::vector<Case> cases = {
      {"ab", 3105u, 32, 1},
      {"main", kpHashTable::Hash("main"), 32, 25},
      {"main", kpHashTable::Hash("main"), 10, 1},
      {"main", kpHashTable::Hash("main"), 16, 9},
      {"", 0u, 32, 0},
      {"\xE9", 4294967273u, 32, 9},  // byte 233 counts as -23
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(kpHashTable::Hash(c.key), c.hash);
    EXPECT_EQ(kpHashTable::Hash(c.key) % c.buckets, c.bucket);
  }
  // "main" by the rule: ((109*31 + 97)*31 + 105)*31 + 110.
  EXPECT_EQ(kpHashTable::Hash("main"), 3343801u);
}

// With a single bucket both entries share one chain. Adding does not replace: the newer entry goes
// in front, so searches and enumeration meet it first, while the older one can still be reached
// through its handle.
TEST(HashTable, SameKeyTwiceGivesTwoEntriesAndFindSeesTheNewest) {
  kpHashTable table(1, kpOwnNothing);
  const int32_t first = table.Add("key", 10);
  const int32_t second = table.Add("key", 20);
  EXPECT_NE(first, second);
  EXPECT_EQ(table.Find("key"), second);
  EXPECT_EQ(table.Lookup("key"), 20);
  int32_t handles[2] = {};
  ASSERT_EQ(table.Enumerate(handles, 2), 2);
  EXPECT_EQ(handles[0], second);
  EXPECT_EQ(handles[1], first);
  // Both stay addressable by handle.
  EXPECT_EQ(table.GetValue(first), 10);
  EXPECT_EQ(table.GetKey(first), "key");
}

TEST(HashTable, KeysAreComparedByteForByte) {
  kpHashTable table(10, kpOwnNothing);
  const int32_t upper = table.Add("Box", 1);
  EXPECT_EQ(table.Find("box"), -1);
  // Lookup answers 0 for a missing key, which looks the same as a stored 0. Find tells the two
  // apart, since it gives -1 only when there is no entry.
  EXPECT_EQ(table.Lookup("box"), 0);
  EXPECT_EQ(table.Find("Box"), upper);
  EXPECT_EQ(table.Find("Box "), -1);
  // An embedded zero byte is part of the key.
  const int32_t with_zero = table.Add(std::string_view("a\0b", 3), 2);
  EXPECT_EQ(table.Find(std::string_view("a\0b", 3)), with_zero);
  EXPECT_EQ(table.Find("a"), -1);
}

// The result is the total of 5 whatever the maximum is, so a caller can ask with a null array
// first and then provide enough space. Writing stops at the smaller of the maximum and the total,
// and a maximum of 0 or below writes nothing.
TEST(HashTable, EnumerateCountsAllAndWritesAtMostTheMaximum) {
  kpHashTable table(4, kpOwnNothing);
  std::set<int32_t> added;
  for (const char* key : {"a", "b", "c", "d", "e"}) added.insert(table.Add(key, 1));
  struct Case {
    bool with_array;
    int32_t maximum;
    int32_t written;
  };
  for (const Case& c : {Case{true, 2, 2}, Case{true, 5, 5}, Case{true, 9, 5}, Case{false, 5, 0}, Case{true, 0, 0},
                        Case{true, -1, 0}}) {
    SCOPED_TRACE(c.maximum);
    // Zero marks a slot that was not written, which works because a handle is never 0. Ten slots
    // leave room to notice a write past the fifth even with a maximum of 9.
    std::vector<int32_t> handles(10, 0);
    EXPECT_EQ(table.Enumerate(c.with_array ? handles.data() : nullptr, c.maximum), 5);
    for (int32_t i = 0; i < 10; ++i) {
      if (i < c.written) {
        EXPECT_EQ(added.count(handles[static_cast<size_t>(i)]), 1u);
      } else {
        EXPECT_EQ(handles[static_cast<size_t>(i)], 0);
      }
    }
  }
}

TEST(HashTable, EnumerateWalksBucketsInAscendingOrder) {
  kpHashTable table(32, kpOwnNothing);
  // "ab" is in bucket 1, "main" in bucket 25, "" in bucket 0.
  const int32_t main = table.Add("main", 0);
  // The keys go in from the highest bucket to the lowest, 25, 1 and 0, so an enumeration in the
  // order of adding would fail.
  const int32_t ab = table.Add("ab", 0);
  const int32_t empty = table.Add("", 0);
  int32_t handles[3] = {};
  ASSERT_EQ(table.Enumerate(handles, 3), 3);
  EXPECT_EQ(handles[0], empty);
  EXPECT_EQ(handles[1], ab);
  EXPECT_EQ(handles[2], main);
}

// A table made with 0 buckets is usable but refuses entries: Add and Find give -1 and the count is
// 0. It can be given a size once.
TEST(HashTable, ATableWithoutBucketsWaitsForSetSize) {
  kpHashTable table(0, kpOwnItems);
  EXPECT_EQ(table.GetSize(), 0);
  EXPECT_EQ(table.GetMode(), kpOwnNothing);  // the mode is not stored without buckets
  EXPECT_EQ(table.Add("x", 5), -1);
  EXPECT_EQ(table.Find("x"), -1);
  EXPECT_EQ(table.Enumerate(nullptr, 0), 0);
  // A size of 0 does not use up that one chance: the 16 below still takes effect, and after it the
  // 3 is ignored.
  table.SetSize(0);
  EXPECT_EQ(table.GetSize(), 0);
  table.SetSize(16);
  table.SetMode(kpOwnNothing);
  EXPECT_EQ(table.GetSize(), 16);
  table.SetSize(3);  // already sized: nothing changes
  EXPECT_EQ(table.GetSize(), 16);
  const int32_t handle = table.Add("x", 5);
  EXPECT_EQ(table.Find("x"), handle);
  EXPECT_EQ(table.GetValue(handle), 5);
}

TEST(HashTable, HandlesAreStableUniqueAndNeverZeroOrMinusOne) {
  // Fifty entries in three buckets force at least one chain of 17, so the removals below also have
  // to unlink entries from inside a chain.
  kpHashTable table(3, kpOwnNothing);
  std::vector<int32_t> handles;
  for (int i = 0; i < 50; ++i) handles.push_back(table.Add("k" + std::to_string(i), i));
  EXPECT_EQ(std::set<int32_t>(handles.begin(), handles.end()).size(), handles.size());
  for (int32_t h : handles) {
    EXPECT_NE(h, 0);
    EXPECT_NE(h, -1);
  }
  // Removing some leaves the others' handles naming the same entries.
  for (int i = 0; i < 50; i += 2) EXPECT_EQ(table.Remove(handles[static_cast<size_t>(i)]), 1);
  // The odd entries were not removed. Each must still be reached both by its old handle and by its
  // key, which fails if unlinking a neighbour breaks the chain.
  for (int i = 1; i < 50; i += 2) {
    EXPECT_EQ(table.GetValue(handles[static_cast<size_t>(i)]), i);
    EXPECT_EQ(table.GetKey(handles[static_cast<size_t>(i)]), "k" + std::to_string(i));
    EXPECT_EQ(table.Find("k" + std::to_string(i)), handles[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(table.Enumerate(nullptr, 0), 25);
}

// Entries of one key behave like a stack for Find, but can be removed in any order. Taking out the
// second of three leaves the third in front; taking out the third then uncovers the first, not the
// one that is already gone.
TEST(HashTable, RemovingTheNewestOfAKeyLetsFindSeeTheOneBefore) {
  kpHashTable table(16, kpOwnNothing);
  const int32_t first = table.Add("marker", 1);
  // An entry of another key, checked at the end, to show that the removals touch nothing else.
  table.Add("other", 5);
  const int32_t second = table.Add("marker", 2);
  const int32_t third = table.Add("marker", 3);
  ASSERT_EQ(table.Remove(second), 1);  // not the newest: Find is unchanged
  EXPECT_EQ(table.Find("marker"), third);
  ASSERT_EQ(table.Remove(third), 1);
  EXPECT_EQ(table.Find("marker"), first);
  EXPECT_EQ(table.Lookup("marker"), 1);
  ASSERT_EQ(table.Remove(first), 1);
  EXPECT_EQ(table.Find("marker"), -1);
  EXPECT_EQ(table.Lookup("other"), 5);
  // A key added again after all its entries went is found again.
  const int32_t again = table.Add("marker", 4);
  EXPECT_EQ(table.Find("marker"), again);
}

TEST(HashTable, HandlesThatNameNoEntryChangeNothing) {
  kpHashTable table(2, kpOwnNothing);
  const int32_t live = table.Add("live", 7);
  const int32_t removed = table.Add("gone", 8);
  ASSERT_EQ(table.Remove(removed), 1);
  kpHashTable other(2, kpOwnNothing);
  // A live handle of a different table. It must name nothing here, so handles have to differ
  // between tables and not merely within one.
  const int32_t foreign = other.Add("other", 9);
  // Each dead handle gets the neutral answer of every call: 0, "<unknown>" or false. Nothing is
  // stored or removed, as the two checks after the loop confirm.
  for (int32_t handle : {0, -1, removed, foreign}) {
    SCOPED_TRACE(handle);
    EXPECT_EQ(table.GetValue(handle), 0);
    EXPECT_EQ(table.GetKey(handle), "<unknown>");
    EXPECT_EQ(table.SetValue(handle, 3), 0);
    EXPECT_EQ(table.Remove(handle), 0);
    EXPECT_FALSE(table.Contains(handle));
  }
  EXPECT_EQ(table.GetValue(live), 7);
  EXPECT_EQ(table.Enumerate(nullptr, 0), 1);
}

TEST(HashTable, HandlesOfAnEarlierTableNameNothingInANewOne) {
  std::vector<int32_t> old_handles;
  {
    kpHashTable old_table(1, kpOwnNothing);
    for (int i = 0; i < 5; ++i) old_handles.push_back(old_table.Add("", i + 1));
  }
  kpHashTable fresh(1, kpOwnNothing);
  // Uses the same key and the same single bucket as the old table. If each table numbered its
  // entries from the start, one of the old handles would find the 100 here.
  fresh.Add("", 100);
  for (int32_t h : old_handles) EXPECT_EQ(fresh.GetValue(h), 0);
}

// Checks both moments at which an owning table lets go of a value: when the entry is removed and
// when the table is destroyed. The counter goes to 1 with the removal of "a", stays there when the
// dead handle is used again, and reaches 2 when the block ends.
TEST(HashTable, OwnershipModesReleaseValuesOnRemoveAndDestruction) {
  int deletions = 0;
  {
    kpHashTable owning(2, kpOwnItems);
    const int32_t a = owning.Add("a", kpHashTable::ItemValue(new CountedItem(&deletions)));
    owning.Add("b", kpHashTable::ItemValue(new CountedItem(&deletions)));
    owning.Add("zero", 0);  // a zero value is never released
    EXPECT_EQ(owning.Remove(a), 1);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(owning.Remove(a), 0);
    EXPECT_EQ(deletions, 1);
  }
  EXPECT_EQ(deletions, 2);  // the destructor released "b"

  // Mode 4 owns nothing: the item survives removal and the table.
  deletions = 0;
  auto* kept = new CountedItem(&deletions);
  {
    kpHashTable plain(2, kpOwnNothing);
    const int32_t h = plain.Add("k", kpHashTable::ItemValue(kept));
    EXPECT_EQ(plain.Remove(h), 1);
    // The same item goes in a second time, so this table lets go of it once by removal and once by
    // destruction. Releasing it in either place would delete an item that the test still uses.
    plain.Add("k", kpHashTable::ItemValue(kept));
  }
  EXPECT_EQ(deletions, 0);
  // Since no table owned it, the test has to release the item itself.
  kept->Delete();

  // Modes 0 and 2 release raw memory with the matching deallocator (a
  // mismatch or a leak is reported by the sanitizer build).
  {
    // In this table one block goes by removal and the other by the destructor, so both paths have
    // to use free.
    kpHashTable malloced(1, kpOwnMalloced);
    const int32_t h = malloced.Add("m", reinterpret_cast<kpTableValue>(std::malloc(16)));
    malloced.Add("n", reinterpret_cast<kpTableValue>(std::malloc(8)));
    EXPECT_EQ(malloced.Remove(h), 1);
    kpHashTable raw(1, kpOwnRawMemory);
    raw.Add("r", reinterpret_cast<kpTableValue>(::operator new(24)));
  }
}

TEST(HashTable, SetValueHandsBackTheOldItemWithoutReleasingIt) {
  int deletions = 0;
  kpHashTable owning(1, kpOwnItems);
  auto* first = new CountedItem(&deletions);
  const int32_t h = owning.Add("", kpHashTable::ItemValue(first));
  // Replacing the value hands ownership back to the caller, who must now release the old item. The
  // entry keeps a 0, which the destructor passes over, so the item is not deleted twice.
  EXPECT_EQ(owning.SetValue(h, 0), kpHashTable::ItemValue(first));
  EXPECT_EQ(deletions, 0);
  EXPECT_EQ(owning.GetValue(h), 0);
  EXPECT_TRUE(owning.Contains(h));  // the entry stays registered
  first->Delete();
  EXPECT_EQ(deletions, 1);
}

TEST(StringTable, InterningGivesOneEntryPerText) {
  auto table = kpStringTable::Make();
  EXPECT_EQ(table->GetSize(), kpStringTable::kBucketCount);
  EXPECT_EQ(table->GetMode(), kpOwnItems);
  // Texts that a looser comparison would merge: another case, a trailing space, a byte above 127,
  // an embedded zero and the empty text. Each must get its own handle.
  const std::vector<std::string> texts = {"hello", "", "Hello", "hello ", "caf\xE9", std::string("a\0b", 3)};
  std::vector<int32_t> handles;
  for (const auto& text : texts) handles.push_back(kpStringTable::Intern(*table, text));
  EXPECT_EQ(std::set<int32_t>(handles.begin(), handles.end()).size(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    // Interning a text that is already there returns the existing handle and adds nothing, which
    // the count after the loop confirms.
    EXPECT_EQ(kpStringTable::Intern(*table, texts[i]), handles[i]);
    const std::string* text = kpStringTable::Text(*table, handles[i]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, texts[i]);
    EXPECT_EQ(table->GetKey(handles[i]), texts[i]);
  }
  EXPECT_EQ(table->Enumerate(nullptr, 0), static_cast<int32_t>(texts.size()));
  EXPECT_EQ(kpStringTable::Text(*table, 0), nullptr);
  EXPECT_EQ(kpStringTable::Entry(*table, -1), nullptr);
}

// Growing spreads the entries over more buckets. Handles must keep naming the same entries, and
// two entries of one key must keep their order, or Find would suddenly return the older one.
TEST(StringTable, AGrownTableKeepsItsHandlesAndFindsTheNewestOfEqualKeys) {
  auto table = kpStringTable::Make();
  // Two entries of one key added before the table grows: the newer must stay first.
  auto* older_entry = new kpStringEntry("twice");
  auto* newer_entry = new kpStringEntry("twice");
  // Add is called directly because interning would return the first entry instead of making a
  // second. The table owns its items, so both entries pass to it and the test does not delete
  // them.
  const int32_t older = table->Add("twice", kpHashTable::ItemValue(older_entry));
  const int32_t newer = table->Add("twice", kpHashTable::ItemValue(newer_entry));
  std::vector<std::string> texts;
  std::vector<int32_t> handles;
  for (int i = 0; i < 5000; ++i) {
    texts.push_back("text " + std::to_string(i));
    handles.push_back(kpStringTable::Intern(*table, texts.back()));
    // Checked as the table grows, at every size it passes through.
    ASSERT_EQ(table->Find("twice"), newer) << "after " << i + 1 << " texts";
  }
  ASSERT_GT(table->GetSize(), kpStringTable::kBucketCount) << "the table should have grown";
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(texts[i]);
    EXPECT_EQ(kpStringTable::Intern(*table, texts[i]), handles[i]);
    EXPECT_EQ(table->Find(texts[i]), handles[i]);
    const std::string* text = kpStringTable::Text(*table, handles[i]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, texts[i]);
  }
  // The 5000 interned texts plus the two entries of "twice".
  EXPECT_EQ(table->Enumerate(nullptr, 0), 5002);
  EXPECT_EQ(table->Find("twice"), newer);
  EXPECT_EQ(table->Lookup("twice"), kpHashTable::ItemValue(newer_entry));
  // This also releases newer_entry, so that pointer may not be used from here on.
  EXPECT_EQ(table->Remove(newer), 1);
  EXPECT_EQ(table->Find("twice"), older);
  EXPECT_EQ(table->Remove(handles[17]), 1);
  EXPECT_EQ(table->Find(texts[17]), -1);
  EXPECT_EQ(table->Find(texts[18]), handles[18]);
}

TEST(StringTable, TextsThatShareOneHashAreFoundAsAnyOthers) {
  // "Aa" and "BB" hash alike, so do all texts of ten such pieces: one chain
  // however often the table grows.
  std::vector<std::string> texts;
  for (int bits = 0; bits < 1024; ++bits) {
    std::string text;
    // Each bit of the number picks one piece, so the 1024 numbers give 1024 different texts of 20
    // characters. For 5, pieces 0 and 2 are "BB" and the rest "Aa". The pieces hash alike because
    // 65*31 + 97 and 66*31 + 66 are both 2112.
    for (int piece = 0; piece < 10; ++piece) text += (bits >> piece & 1) ? "BB" : "Aa";
    texts.push_back(text);
  }
  ASSERT_EQ(kpHashTable::Hash(texts.front()), kpHashTable::Hash(texts.back()));
  auto table = kpStringTable::Make();
  // Added before the interning loop, so the loop meets one text that already has an entry and must
  // return that entry's handle.
  auto* older_entry = new kpStringEntry(texts[5]);
  const int32_t older = table->Add(texts[5], kpHashTable::ItemValue(older_entry));
  std::vector<int32_t> handles;
  for (const std::string& text : texts) handles.push_back(kpStringTable::Intern(*table, text));
  EXPECT_EQ(handles[5], older);  // interning finds the entry that was there
  auto* newer_entry = new kpStringEntry(texts[5]);
  const int32_t newer = table->Add(texts[5], kpHashTable::ItemValue(newer_entry));
  for (size_t i = 0; i < texts.size(); ++i) {
    // Text 5 now has two entries and Find must give the newer one. All the others have to be told
    // apart by comparing the texts, as their hashes are equal.
    EXPECT_EQ(table->Find(texts[i]), i == 5 ? newer : handles[i]) << texts[i];
  }
  EXPECT_EQ(table->Find("AaAa"), -1);
  EXPECT_EQ(table->Remove(newer), 1);
  EXPECT_EQ(table->Find(texts[5]), older);
  EXPECT_EQ(table->Remove(handles[9]), 1);
  EXPECT_EQ(table->Find(texts[9]), -1);
  EXPECT_NE(kpStringTable::Intern(*table, texts[9]), handles[9]);  // interned again: a new entry
  // Back to one entry per text: the extra entry for text 5 was removed, and text 9 was removed and
  // then interned again.
  EXPECT_EQ(table->Enumerate(nullptr, 0), 1024);
}

TEST(StringTable, WithoutCurrentServicesThereIsNoTable) {
  // These forms take no table and look for one through the current services. This test sets none
  // up, so they must answer -1 and null instead of failing.
  EXPECT_EQ(kpStringTable::Intern("x"), -1);
  EXPECT_EQ(kpStringTable::Text(1), nullptr);
}

}  // namespace

// The string table counts the bytes of its texts, so the commands that build
// longer texts can refuse to let a run's texts grow without bound.
TEST(StringTable, CountsTheBytesOfItsTextsAgainstALimit) {
  auto table = kpStringTable::Make();
  EXPECT_EQ(table->KeyBytes(), 0u);
  kpStringTable::Intern(*table, "hello");
  kpStringTable::Intern(*table, "hello");  // the same text again costs nothing
  const int32_t world = kpStringTable::Intern(*table, "world!");
  // "hello" counts once with 5 bytes and "world!" adds 6.
  EXPECT_EQ(table->KeyBytes(), 11u);
  // The limit itself is still allowed: 11 + 9 is exactly 20, while the 10 below would make 21.
  EXPECT_TRUE(kpStringTable::HasRoomFor(*table, 9, 20));
  EXPECT_FALSE(kpStringTable::HasRoomFor(*table, 10, 20));
  // A plain sum would wrap round, since 11 + SIZE_MAX comes out as 10 and would seem to fit. The
  // check has to compare without that overflow.
  EXPECT_FALSE(kpStringTable::HasRoomFor(*table, SIZE_MAX, 20));
  // Removing an entry gives its bytes back: 11 - 6 leaves 5, so 15 more fit exactly under the
  // limit of 20.
  EXPECT_EQ(table->Remove(world), 1);
  EXPECT_EQ(table->KeyBytes(), 5u);
  EXPECT_TRUE(kpStringTable::HasRoomFor(*table, 15, 20));
}
