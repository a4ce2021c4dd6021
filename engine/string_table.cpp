/*
 * Stores each distinct text once and hands out its handle, either in a table the caller passes or
 * in the current run time's table from kpValueServices. The overloads without a table fall back
 * quietly when there is none: -1, null, or true for the room check. Intern does not enforce the
 * size limit itself, so code that builds long texts must ask HasRoomFor first.
 */
#include "engine/string_table.h"

#include "engine/value_services.h"
#include "engine/work_meter.h"

std::unique_ptr<kpHashTable> kpStringTable::Make() {
  auto table = std::make_unique<kpHashTable>(kBucketCount, kpOwnItems);
  table->GrowWithEntries();
  return table;
}

int32_t kpStringTable::Intern(kpHashTable& table, std::string_view text) {
  kpWorkMeter::Add(text.size());  // hashed, compared, and copied when new
  const int32_t found = table.Find(text);
  if (found != -1) return found;
  // The unique_ptr keeps the entry until Add returns a handle; only then does release pass it to
  // the table, and on -1 it is freed here.
  auto entry = std::make_unique<kpStringEntry>(std::string(text));
  const int32_t handle = table.Add(text, kpHashTable::ItemValue(entry.get()));
  if (handle != -1) entry.release();
  return handle;
}

int32_t kpStringTable::Intern(std::string_view text) {
  kpHashTable* table = kpValueServices::Current().StringTable();
  return table ? Intern(*table, text) : -1;
}

bool kpStringTable::HasRoomFor(size_t bytes) {
  const kpHashTable* table = kpValueServices::Current().StringTable();
  return table == nullptr || HasRoomFor(*table, bytes, kMaxTotalBytes);
}

bool kpStringTable::HasRoomFor(const kpHashTable& table, size_t bytes, size_t limit) {
  // Testing bytes against the limit first keeps the unsigned subtraction from wrapping. With a
  // limit of 100 and 30 new bytes, a table holding 70 passes and one holding 71 does not.
  return bytes <= limit && table.KeyBytes() <= limit - bytes;
}

kpStringEntry* kpStringTable::Entry(const kpHashTable& table, int32_t handle) {
  // Every value of the string table is a kpStringEntry.
  return static_cast<kpStringEntry*>(table.GetItem(handle));
}

const std::string* kpStringTable::Text(const kpHashTable& table, int32_t handle) {
  const kpStringEntry* entry = Entry(table, handle);
  return entry ? &entry->text : nullptr;
}

const std::string* kpStringTable::Text(int32_t handle) {
  const kpHashTable* table = kpValueServices::Current().StringTable();
  return table ? Text(*table, handle) : nullptr;
}
