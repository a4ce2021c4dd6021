// kpHashTable: the system's keyed table. It maps texts to one-word values and
// gives every entry a handle that stays the same for the entry's life.
//
// Handles are 32-bit numbers chosen by the table, never 0 and never -1, and
// drawn from one counter for the whole process, so a handle is never handed
// out twice while the process lives: a handle kept from an earlier table (an
// earlier run) names nothing in a new one. -1 is the answer "key absent"; 0
// and every number that names no live entry name no entry.
//
// A value is one pointer-sized word: an owned object (modes 0, 2, 3) or a plain
// number (mode 4). Ownership modes, applied to a non-zero value when its entry
// is removed or the table is destroyed:
//   kpOwnMalloced (0)  the value is memory from std::malloc: std::free.
//   kpOwnRawMemory (2) the value is memory from ::operator new (raw bytes, no
//                      object): ::operator delete, no destructor runs.
//   kpOwnItems (3)     the value is a kpTableItem: its Delete is called.
//   any other (kpOwnNothing, 4): nothing is released.
// The system itself uses only modes 3 and 4.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/name_hash.h"

// Abstract base of the values owned in mode 3.
class kpTableItem {
 public:
  kpTableItem() = default;
  kpTableItem(const kpTableItem&) = delete;
  kpTableItem& operator=(const kpTableItem&) = delete;
  // Destroys the item and frees its memory.
  virtual void Delete() = 0;

 protected:
  virtual ~kpTableItem() = default;
};

// Deleter for std::unique_ptr holding an item before a table takes it.
struct kpTableItemDeleter {
  void operator()(kpTableItem* item) const {
    if (item) item->Delete();
  }
};

// A text owned by a table: the string table's entries and the sound table's paths.
class kpStringEntry final : public kpTableItem {
 public:
  explicit kpStringEntry(std::string text) : text(std::move(text)) {}
  void Delete() override;

  std::string text;
};

using kpTableValue = intptr_t;

enum kpOwnershipMode : int32_t {
  kpOwnMalloced = 0,
  kpOwnRawMemory = 2,
  kpOwnItems = 3,
  kpOwnNothing = 4,
};

class kpHashTable {
 public:
  // With a count above 0: that many empty buckets and the given mode. With 0
  // or less: no buckets and mode kpOwnNothing until SetSize and SetMode.
  explicit kpHashTable(int32_t bucket_count = 0, int32_t mode = kpOwnNothing);
  ~kpHashTable();
  kpHashTable(const kpHashTable&) = delete;
  kpHashTable& operator=(const kpHashTable&) = delete;

  // Makes count empty buckets, only when count >= 1 and the table has none yet.
  void SetSize(int32_t count);
  // From now on the buckets double whenever the table holds more entries
  // than buckets, so that a lookup walks a chain of about one entry however
  // large the table grows. Handles stay as they are; within a bucket the
  // newer of two equal keys still comes first, so Find and Lookup give the
  // same answers. Only the enumeration order changes with the bucket count.
  void GrowWithEntries() { grows_ = true; }
  void SetMode(int32_t mode);
  int32_t GetSize() const { return static_cast<int32_t>(buckets_.size()); }
  int32_t GetMode() const { return mode_; }

  // New entry at the head of the key's bucket (no duplicate test); its handle.
  // -1 when the table has no buckets: nothing is stored and the caller keeps the value.
  int32_t Add(std::string_view key, kpTableValue value);
  // Value of the entry that Find finds; 0 when the key is absent.
  kpTableValue Lookup(std::string_view key) const;
  // Value of the entry; 0 when the handle names no entry.
  kpTableValue GetValue(int32_t handle) const;
  // Copy of the entry's key; "<unknown>" when the handle names no entry.
  std::string GetKey(int32_t handle) const;
  // Handle of the newest entry whose key equals `key` byte for byte; -1 when none.
  int32_t Find(std::string_view key) const;
  // 1 after removing the entry and releasing its value by the mode; 0 when the
  // handle names no entry.
  int32_t Remove(int32_t handle);
  // Number of entries; with an array and maximum >= 1 also writes the handles
  // of the first `maximum` entries (buckets ascending, each chain from its head).
  int32_t Enumerate(int32_t* handles, int32_t maximum) const;
  // Stores a new value and hands back the old one, which is NOT released; 0
  // (nothing changed) when the handle names no entry.
  kpTableValue SetValue(int32_t handle, kpTableValue value);
  // The bytes of all the keys held (what a table of texts costs, at least).
  size_t KeyBytes() const { return key_bytes_; }
  // Whether the handle names a live entry of this table.
  bool Contains(int32_t handle) const { return by_handle_.count(handle) != 0; }

  // Values of owning tables.
  static kpTableValue ItemValue(kpTableItem* item) { return reinterpret_cast<kpTableValue>(item); }
  static kpTableItem* AsItem(kpTableValue value) { return reinterpret_cast<kpTableItem*>(value); }
  // The entry's value as an owned item (mode 3 tables); null when none.
  kpTableItem* GetItem(int32_t handle) const { return AsItem(GetValue(handle)); }

  // h := h * 31 + c over the key's bytes, each read as a signed 8-bit number,
  // in wrapping unsigned 32-bit arithmetic.
  static uint32_t Hash(std::string_view key);

 private:
  struct Node {
    kpTableValue value = 0;
    std::string key;
    uint32_t hash = 0;
    int32_t handle = 0;
    std::unique_ptr<Node> next;
  };

  static int32_t NextHandle();
  // Doubles the buckets, each chain keeping its order.
  void Rehash();
  void Release(kpTableValue value) const;
  const Node* FindNode(std::string_view key) const;
  // Enters every node in newest_ (each key's newest) and keeps it so from now on.
  void IndexAll() const;
  Node* NodeOf(int32_t handle) const;

  int32_t mode_ = kpOwnNothing;
  bool grows_ = false;
  size_t key_bytes_ = 0;
  std::vector<std::unique_ptr<Node>> buckets_;
  std::unordered_map<int32_t, Node*> by_handle_;
  // The newest node of every key, so that Find costs the same however long
  // the fixed buckets' chains grow; the views are of the nodes' own keys.
  // Kept by tables of fixed buckets only: a growing table's chains stay
  // about one node long, and Find walks its key's bucket. Keys made to share
  // one hash (their hash is a fixed function of the text) make one long chain
  // however many buckets there are: a growing table that meets a chain longer
  // than kLongChain keeps the index from then on too (indexed_).
  mutable std::unordered_map<std::string_view, Node*, platform::NameHash> newest_;
  mutable bool indexed_ = false;
  static constexpr int kLongChain = 16;
};
