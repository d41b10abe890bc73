#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "platform.h"

namespace {

// The draw rule, written out from two raw generator steps.
int64_t ExpectedDraw(uint32_t s1, uint32_t s2, int64_t a, int64_t b) {
  const double u = ((s1 & 0x1FFFFFFC) + (s2 & 0x1FFFFFF8) / 134217728.0) / 536870912.0;
  const int64_t low = std::min(a, b), high = std::max(a, b);
  return low + static_cast<int64_t>(u * static_cast<double>(high - low + 1));
}

// Seed that makes the next step land on `target`: target / 48271 mod 2^31 - 1.
int SeedBefore(uint32_t target) {
  const uint64_t p = 2147483647;
  uint64_t inverse = 1, base = 48271, e = p - 2;
  for (; e > 0; e >>= 1, base = base * base % p) {
    if (e & 1) inverse = inverse * base % p;
  }
  return static_cast<int>(target * inverse % p);
}

TEST(Random, WalksTheMinimalStandardSequenceTwoStepsPerDraw) {
  ResetRandom();
  std::minstd_rand reference(4660);
  EXPECT_EQ(RandomState(), 4660u);
  const int bounds[][2] = {{1, 6}, {6, 1}, {0, 0}, {-50, 50}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}, {17, 600}};
  for (int round = 0; round < 2000; ++round) {
    const auto& b = bounds[round % std::size(bounds)];
    const uint32_t s1 = reference();
    const uint32_t s2 = reference();
    ASSERT_EQ(RandomIntInRange(b[0], b[1]), ExpectedDraw(s1, s2, b[0], b[1])) << "draw " << round;
    ASSERT_EQ(RandomState(), s2);
  }
  EXPECT_EQ(RandomDrawCount(), 2000u);
  ResetRandom();
  EXPECT_EQ(RandomState(), 4660u);
  EXPECT_EQ(RandomDrawCount(), 0u);
}

TEST(Random, FirstDrawsFromTheStartState) {
  // Worked out apart from the code: 4660 -> 224942860 -> 539475828 gives
  // u = 0.41898..., so 1 + trunc(u * 6) = 3.
  ResetRandom();
  EXPECT_EQ(RandomIntInRange(1, 6), 3);
  EXPECT_EQ(RandomState(), 539475828u);
  ResetRandom();
  EXPECT_EQ(RandomIntInRange(1, 100), 42);
  EXPECT_EQ(RandomIntInRange(100, 1), 22);
}

TEST(Random, SeedKeepsThirtyOneBitsAndAvoidsTheFixedPoints) {
  const struct {
    int seed;
    uint32_t state;
  } cases[] = {
      {0, 4660},          {0x7FFFFFFF, 4660}, {-1, 4660},          {INT_MIN, 4660},
      {1, 1},             {12345, 12345},     {-2, 0x7FFFFFFE},    {0x7FFFFFFE, 0x7FFFFFFE},
      {-12345, static_cast<uint32_t>(-12345) & 0x7FFFFFFF},
  };
  for (const auto& c : cases) {
    SeedRandom(c.seed);
    EXPECT_EQ(RandomState(), c.state) << c.seed;
  }
  // A seeded generator walks on from the seed.
  SeedRandom(99);
  std::minstd_rand reference(99);
  reference();
  EXPECT_EQ((RandomIntInRange(0, 9), RandomState()), reference());
  ResetRandom();
}

TEST(Random, ExtremeBoundsStayInRangeWithoutOverflow) {
  ResetRandom();
  for (int i = 0; i < 5000; ++i) {
    const int whole = RandomIntInRange(INT_MIN, INT_MAX);
    (void)whole;  // any int is in range; the rule check above covers the value
    const int top = RandomIntInRange(INT_MAX - 2, INT_MAX);
    EXPECT_GE(top, INT_MAX - 2);
    const int bottom = RandomIntInRange(INT_MIN + 2, INT_MIN);
    EXPECT_LE(bottom, INT_MIN + 2);
    EXPECT_EQ(RandomIntInRange(INT_MIN, INT_MIN), INT_MIN);
    EXPECT_EQ(RandomIntInRange(INT_MAX, INT_MAX), INT_MAX);
  }
  // The highest and lowest u the rule can give reach the bounds and no further.
  SeedRandom(SeedBefore(0x7FFFFFFC));
  EXPECT_EQ(RandomIntInRange(0, 9), 9);
  SeedRandom(SeedBefore(0x7FFFFFFC));
  EXPECT_GE(RandomIntInRange(INT_MAX, INT_MIN), INT_MAX - 16);
  SeedRandom(SeedBefore(0x60000003));
  EXPECT_EQ(RandomIntInRange(9, 0), 0);
  SeedRandom(SeedBefore(0x60000003));
  EXPECT_LE(RandomIntInRange(INT_MIN, INT_MAX), INT_MIN + 16);
  ResetRandom();
}

}  // namespace
