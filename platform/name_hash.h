// The hash behind every table of names that content can fill (boxes, markers,
// tasks, texts, pictures, files of a folder). It is keyed with a random key
// drawn once per process, so no program or archive can be made whose names
// all fall on one hash and turn each lookup into a walk of the whole table.
// Only the speed of a lookup depends on the key: no result and no order of
// the system does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace platform {

// SipHash-1-3 of the bytes under the process's key.
uint64_t HashName(std::string_view text);

// For the standard unordered containers; transparent, so a std::string_view
// finds a std::string key without a copy.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return static_cast<size_t>(HashName(text)); }
};

template <typename Value>
using NameMap = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;
using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

}  // namespace platform
