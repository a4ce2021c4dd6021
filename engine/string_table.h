// The run time's string table: every text that a program uses lives in one
// kpHashTable (32 buckets at first, doubled as the table grows, owning
// kpStringEntry values) under the text itself, once. String values hold the
// entry's handle, so equal texts have equal handles, and entries stay until
// the run time is cleaned up. Interning costs the same in a table of 64,000
// texts as in one of 16.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/hash_table.h"

class kpStringTable {
 public:
  // The buckets it starts with.
  static constexpr int32_t kBucketCount = 32;
  // Every text a run builds stays until the clean-up, so a loop that keeps
  // growing a text would use memory with the square of its length: the
  // commands that build longer texts refuse to let the table's texts pass
  // this many bytes in all.
  static constexpr size_t kMaxTotalBytes = size_t{256} << 20;

  // Whether the current run time's table can take a new text of that many
  // bytes without passing kMaxTotalBytes (true when there is no table).
  static bool HasRoomFor(size_t bytes);
  // Whether the table's texts and a new one of that many bytes stay within the limit.
  static bool HasRoomFor(const kpHashTable& table, size_t bytes, size_t limit);

  // A new, empty string table.
  static std::unique_ptr<kpHashTable> Make();

  // The handle of the text's entry, adding the entry when the text is new.
  // -1 only for a table without buckets.
  static int32_t Intern(kpHashTable& table, std::string_view text);
  // The same in the current run time's table (kpValueServices); -1 when there is none.
  static int32_t Intern(std::string_view text);

  // The entry of a handle; null when the handle names no entry.
  static kpStringEntry* Entry(const kpHashTable& table, int32_t handle);
  // Its text; null when the handle names no entry.
  static const std::string* Text(const kpHashTable& table, int32_t handle);
  // The same in the current run time's table; null when there is none.
  static const std::string* Text(int32_t handle);
};
