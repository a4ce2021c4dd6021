/*
 * Hashes a name by mixing its bytes, eight at a time, into a four-word state seeded from a random
 * key, then folds that state into 64 bits. The key is drawn at the first hash and kept until the
 * process ends, so a hash must not be stored or compared across runs.
 */
#include "platform/name_hash.h"

#include <cstring>
#include <random>

namespace platform {
namespace {

struct Key {
  uint64_t k0;
  uint64_t k1;
};

const Key& ProcessKey() {
  static const Key key = [] {
    std::random_device device;
    auto draw = [&device] { return (static_cast<uint64_t>(device()) << 32) ^ device(); };
    return Key{draw(), draw()};
  }();
  return key;
}

// Valid for 1 to 63 bits only, since shifting a 64-bit value by 64 is undefined.
constexpr uint64_t Rotate(uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

struct State {
  uint64_t v0, v1, v2, v3;
  void Round() {
    v0 += v1;
    v1 = Rotate(v1, 13);
    v1 ^= v0;
    v0 = Rotate(v0, 32);
    v2 += v3;
    v3 = Rotate(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = Rotate(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = Rotate(v1, 17);
    v1 ^= v2;
    v2 = Rotate(v2, 32);
  }
  void Absorb(uint64_t word) {
    v3 ^= word;
    Round();
    v0 ^= word;
  }
};

uint64_t LittleEndianWord(const unsigned char* bytes, size_t count) {
  uint64_t word = 0;
  for (size_t i = 0; i < count; ++i) word |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  return word;
}

}  // namespace

uint64_t HashName(std::string_view text) {
  const Key& key = ProcessKey();
  State s{key.k0 ^ 0x736f6d6570736575ull, key.k1 ^ 0x646f72616e646f6dull, key.k0 ^ 0x6c7967656e657261ull,
          key.k1 ^ 0x7465646279746573ull};
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t whole = text.size() / 8 * 8;
  for (size_t i = 0; i < whole; i += 8) s.Absorb(LittleEndianWord(bytes + i, 8));
  // At most 7 bytes are left over, so the top byte is free for the length modulo 256. For an
  // 11-byte name, whole is 8, three bytes fill the low end and 11 goes on top.
  const uint64_t last = LittleEndianWord(bytes + whole, text.size() - whole) | (static_cast<uint64_t>(text.size()) << 56);
  s.Absorb(last);
  s.v2 ^= 0xff;
  for (int i = 0; i < 3; ++i) s.Round();
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

}  // namespace platform
