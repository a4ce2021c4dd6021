#include "platform/random.h"

#include "platform/clock.h"

namespace platform {
namespace {

// The generator's state. The sequence starts as after a seed of 1, as the C
// library's does before any srand.
uint32_t& State() {
  static uint32_t state = 1;
  return state;
}

}  // namespace

void SeedRandom(uint32_t seed) { State() = seed; }

void SeedRandomFromClock() { SeedRandom(static_cast<uint32_t>(CalendarSeconds())); }

int32_t NextRandom() {
  uint32_t& state = State();
  state = state * 214013u + 2531011u;  // wraps modulo 2^32
  return static_cast<int32_t>((state >> 16) & 0x7FFFu);
}

}  // namespace platform
