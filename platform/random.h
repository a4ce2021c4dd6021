// The random numbers of RANDOM NUMBER: a 15-bit linear congruential generator
// (the rand and srand of the common C run-time libraries: state * 214013 +
// 2531011, bits 16 to 30), so one seed always gives one sequence.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr int32_t kRandomMax = 32767;

// Starts the sequence again from a seed (srand).
void SeedRandom(uint32_t seed);

// Seeds from the current calendar time in seconds, as the run time does at
// each set-up of its managers.
void SeedRandomFromClock();

// The next value of the sequence, 0 to kRandomMax (rand).
int32_t NextRandom();

}  // namespace platform
