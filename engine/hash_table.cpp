#include "engine/hash_table.h"

#include <cstdlib>
#include <new>

void kpStringEntry::Delete() { delete this; }

kpHashTable::kpHashTable(int32_t bucket_count, int32_t mode) {
  if (bucket_count > 0) {
    mode_ = mode;
    buckets_.resize(static_cast<size_t>(bucket_count));
  }
}

kpHashTable::~kpHashTable() {
  for (auto& head : buckets_) {
    std::unique_ptr<Node> node = std::move(head);
    while (node) {
      Release(node->value);
      // Unlink before the node goes, so a long chain is not destroyed recursively.
      std::unique_ptr<Node> next = std::move(node->next);
      node = std::move(next);
    }
  }
}

void kpHashTable::SetSize(int32_t count) {
  if (count >= 1 && buckets_.empty()) buckets_.resize(static_cast<size_t>(count));
}

void kpHashTable::SetMode(int32_t mode) { mode_ = mode; }

uint32_t kpHashTable::Hash(std::string_view key) {
  uint32_t h = 0;
  for (char c : key) h = h * 31u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
  return h;
}

int32_t kpHashTable::NextHandle() {
  // One counter for the process: a handle is not handed out again while the
  // process lives (after 2^32 - 2 handles it would wrap; Add then skips live ones).
  static uint32_t counter = 0;
  for (;;) {
    ++counter;
    auto handle = static_cast<int32_t>(counter);
    if (handle != 0 && handle != -1) return handle;
  }
}

void kpHashTable::Rehash() {
  std::vector<std::unique_ptr<Node>> old = std::move(buckets_);
  buckets_ = std::vector<std::unique_ptr<Node>>(old.size() * 2);
  // Each new chain is built at its tail, so nodes of one old chain keep their order.
  std::vector<std::unique_ptr<Node>*> tails(buckets_.size());
  for (size_t i = 0; i < buckets_.size(); ++i) tails[i] = &buckets_[i];
  for (auto& head : old) {
    std::unique_ptr<Node> node = std::move(head);
    while (node) {
      std::unique_ptr<Node> next = std::move(node->next);
      std::unique_ptr<Node>*& tail = tails[node->hash % buckets_.size()];
      *tail = std::move(node);
      tail = &(*tail)->next;
      node = std::move(next);
    }
  }
}

int32_t kpHashTable::Add(std::string_view key, kpTableValue value) {
  if (buckets_.empty()) return -1;
  if (grows_ && by_handle_.size() >= buckets_.size()) Rehash();
  int32_t handle = NextHandle();
  while (by_handle_.count(handle) != 0) handle = NextHandle();
  auto node = std::make_unique<Node>();
  node->value = value;
  node->key.assign(key);
  node->hash = Hash(key);
  node->handle = handle;
  auto& head = buckets_[node->hash % buckets_.size()];
  node->next = std::move(head);
  head = std::move(node);
  by_handle_.emplace(handle, head.get());
  if (!grows_ || indexed_) {
    newest_.erase(key);  // its view is of the older node's key
    newest_.emplace(head->key, head.get());
  }
  key_bytes_ += key.size();
  return handle;
}

const kpHashTable::Node* kpHashTable::FindNode(std::string_view key) const {
  if (!grows_ || indexed_) {
    const auto it = newest_.find(key);
    return it == newest_.end() ? nullptr : it->second;
  }
  // A growing table's chains stay about one node long: the key's bucket is walked.
  if (buckets_.empty()) return nullptr;
  const uint32_t hash = Hash(key);
  int walked = 0;
  for (const Node* node = buckets_[hash % buckets_.size()].get(); node; node = node->next.get()) {
    if (node->hash == hash && node->key == key) return node;
    if (++walked > kLongChain) {
      // Keys that share their hash: the index answers from now on.
      IndexAll();
      return FindNode(key);
    }
  }
  return nullptr;
}

void kpHashTable::IndexAll() const {
  newest_.clear();
  // Each chain holds a key's nodes newest first, and a key's nodes share one chain.
  for (const auto& head : buckets_) {
    for (Node* node = head.get(); node; node = node->next.get()) newest_.emplace(node->key, node);
  }
  indexed_ = true;
}

kpHashTable::Node* kpHashTable::NodeOf(int32_t handle) const {
  auto it = by_handle_.find(handle);
  return it == by_handle_.end() ? nullptr : it->second;
}

int32_t kpHashTable::Find(std::string_view key) const {
  const Node* node = FindNode(key);
  return node ? node->handle : -1;
}

kpTableValue kpHashTable::Lookup(std::string_view key) const {
  const Node* node = FindNode(key);
  return node ? node->value : 0;
}

kpTableValue kpHashTable::GetValue(int32_t handle) const {
  const Node* node = NodeOf(handle);
  return node ? node->value : 0;
}

std::string kpHashTable::GetKey(int32_t handle) const {
  const Node* node = NodeOf(handle);
  return node ? node->key : std::string("<unknown>");
}

kpTableValue kpHashTable::SetValue(int32_t handle, kpTableValue value) {
  Node* node = NodeOf(handle);
  if (!node) return 0;
  kpTableValue old = node->value;
  node->value = value;
  return old;
}

int32_t kpHashTable::Remove(int32_t handle) {
  Node* target = NodeOf(handle);
  if (!target) return 0;
  std::unique_ptr<Node>* link = &buckets_[target->hash % buckets_.size()];
  while (link->get() != target) link = &(*link)->next;
  if (const auto it = newest_.find(target->key); it != newest_.end() && it->second == target) {
    newest_.erase(it);
    // The chain holds a key's nodes newest first: the next one of the key
    // after the removed node is now its newest.
    for (Node* older = target->next.get(); older; older = older->next.get()) {
      if (older->key == target->key) {
        newest_.emplace(older->key, older);
        break;
      }
    }
  }
  std::unique_ptr<Node> removed = std::move(*link);
  *link = std::move(removed->next);
  by_handle_.erase(handle);
  key_bytes_ -= removed->key.size();
  Release(removed->value);
  return 1;
}

int32_t kpHashTable::Enumerate(int32_t* handles, int32_t maximum) const {
  const bool write = handles != nullptr && maximum >= 1;
  int32_t count = 0;
  for (const auto& head : buckets_) {
    for (const Node* node = head.get(); node; node = node->next.get()) {
      if (write && count < maximum) handles[count] = node->handle;
      ++count;
    }
  }
  return count;
}

void kpHashTable::Release(kpTableValue value) const {
  if (value == 0) return;
  switch (mode_) {
    case kpOwnMalloced:
      std::free(reinterpret_cast<void*>(value));
      break;
    case kpOwnRawMemory:
      ::operator delete(reinterpret_cast<void*>(value));
      break;
    case kpOwnItems:
      AsItem(value)->Delete();
      break;
    default:
      break;
  }
}
