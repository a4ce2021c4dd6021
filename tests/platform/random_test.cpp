/*
 * Checks the random generator against fixed sequences, for repeatability and range, and for
 * seeding from the clock. The generator's state is shared, so each test seeds it before drawing.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/clock.h"

namespace {

// Advances the shared state by count steps, so two draws agree only after seeding again.
std::vector<int32_t> Draw(int count) {
  std::vector<int32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(platform::NextRandom());
  return values;
}

TEST(Random, KnownSeedsGiveTheirKnownSequence) {
  struct Case {
    uint32_t seed;
    std::vector<int32_t> first;
  };
  const Case cases[] = {
      {1, {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}},
      {0, {38, 7719, 21238, 2437, 8855}},
  };
  for (const Case& c : cases) {
    platform::SeedRandom(c.seed);
    EXPECT_EQ(Draw(static_cast<int>(c.first.size())), c.first) << "seed " << c.seed;
  }
}

TEST(Random, ReseedingRepeatsTheSequenceAndValuesStayIn15Bits) {
  platform::SeedRandom(987654321u);
  const std::vector<int32_t> first = Draw(20000);
  platform::SeedRandom(987654321u);
  EXPECT_EQ(Draw(20000), first);
  bool saw_high_bit = false;
  for (int32_t v : first) {
    ASSERT_GE(v, 0);
    ASSERT_LE(v, platform::kRandomMax);
    // 16384 is 2 to the 14th, so such a value shows that the top one of the 15 bits is used.
    saw_high_bit = saw_high_bit || v >= 16384;
  }
  EXPECT_TRUE(saw_high_bit);
}

TEST(Random, ClockSeedIsTheCalendarSecond) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    const int64_t before = platform::CalendarSeconds();
    platform::SeedRandomFromClock();
    const std::vector<int32_t> drawn = Draw(3);
    // An unchanged second before and after proves which seed the clock gave; otherwise the attempt
    // is repeated.
    if (platform::CalendarSeconds() != before) continue;  // the second changed meanwhile
    platform::SeedRandom(static_cast<uint32_t>(before));
    EXPECT_EQ(Draw(3), drawn);
    return;
  }
  GTEST_SKIP() << "the clock kept changing second";
}

}  // namespace
