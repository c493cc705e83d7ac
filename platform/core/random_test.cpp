/*
 * Checks the generator from two sides: exact outputs for known seeds, and properties such as
 * bounds and balance over many draws. The seeds are fixed and each generator is local to its test,
 * so the draws are the same on a rerun and do not depend on test order.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace lump {
namespace {

// Compares the representation, so a difference in the last bit or in the sign of zero shows up.
uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

TEST(Random, SameSeedGivesSameSequenceAndSetSeedRestarts) {
  Random a(7), b(7), c(8);
  std::vector<uint32_t> first;
  for (int i = 0; i < 16; ++i) first.push_back(a.NextUInt());
  for (uint32_t v : first) EXPECT_EQ(b.NextUInt(), v);
  EXPECT_NE(c.NextUInt(), first[0]);
  a.SetSeed(7);
  EXPECT_EQ(a.NextUInt(), first[0]);
}

// Pins the generator on every build: seed 42 must give the PCG32 reference
// sequence, and the float mappings must give these exact bits.
TEST(Random, KnownAnswers) {
  Random r(42);
  for (uint32_t expected :
       {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
    EXPECT_EQ(r.NextUInt(), expected);
  Random d;
  // These calls share one stream, so their order is part of the expected values: an extra draw in
  // between shifts what follows.
  EXPECT_EQ(Bits(d.Value()), 0x3dbedc68u);
  EXPECT_EQ(Bits(d.Range(-3.0f, 5.0f)), 0xc0075f42u);
  EXPECT_EQ(d.Range(0, 1000), 878);
  Vector3 p = d.InsideUnitSphere();
  EXPECT_EQ(Bits(p.x), 0xbedbbd40u);
}

TEST(Random, UnitMappingReachesBothEnds) {
  EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
  EXPECT_EQ(Random::UnitFromBits(0xffffffffu), 1.0f);
  // 0x100 * (2^24 + 1) is 2^32 + 256, which shifts down to k = 1; 0xff would still give 0.
  EXPECT_GT(Random::UnitFromBits(0x100u), 0.0f);  // the smallest step above zero
  EXPECT_LT(Random::UnitFromBits(0xffffff00u), 1.0f);
  // Monotonic over a coarse sweep of the raw range.
  float previous = 0.0f;
  // A 32-bit counter would wrap and never pass the limit. The step, 65537, divides 0xffffffff
  // exactly, so the sweep ends on all ones.
  for (uint64_t bits = 0; bits <= 0xffffffffu; bits += 0x10001u) {
    float u = Random::UnitFromBits(static_cast<uint32_t>(bits));
    EXPECT_GE(u, previous);
    previous = u;
  }
}

TEST(Random, FloatRangeStaysInsideEvenReversed) {
  Random r(3);
  for (int i = 0; i < 10000; ++i) {
    float v = r.Range(0.1f, 0.7f);
    ASSERT_GE(v, 0.1f);
    ASSERT_LE(v, 0.7f);
    float w = r.Range(2.0f, -2.0f);
    ASSERT_GE(w, -2.0f);
    ASSERT_LE(w, 2.0f);
  }
}

TEST(Random, IntRangeExcludesUpperEnd) {
  struct Case {
    int a, b;
  } cases[] = {{0, 2}, {-5, 5}, {10, 11}, {-2147483647 - 1, 2147483647}};
  Random r(11);
  for (const Case& c : cases) {
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
      int v = r.Range(c.a, c.b);
      ASSERT_GE(v, c.a);
      ASSERT_LT(v, c.b);
      sawLow |= v == c.a;
    }
    // The widest case would overflow int, hence the 64-bit difference; 2000 draws cannot be
    // expected to hit its low end.
    if (c.b - static_cast<int64_t>(c.a) <= 10) {
      EXPECT_TRUE(sawLow) << c.a << ".." << c.b;
    }
  }
  EXPECT_EQ(r.Range(4, 4), 4);
  EXPECT_EQ(r.Range(4, 1), 4);
}

TEST(Random, InsideUnitSphereIsInsideAndCentred) {
  Random r(5);
  Vector3 sum;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    Vector3 p = r.InsideUnitSphere();
    ASSERT_LE(p.SqrMagnitude(), 1.0f);
    sum += p;
  }
  // For uniform points the mean's typical length is sqrt(0.6 / 20000), about 0.0055, so 0.02
  // leaves room for chance.
  EXPECT_LT((sum / n).Magnitude(), 0.02f);
}

TEST(Random, CircleInsideAndSphereSurface) {
  Random r(6);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_LE(r.InsideUnitCircle().SqrMagnitude(), 1.0f);
    ASSERT_NEAR(r.OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
  }
}

}  // namespace
}  // namespace lump
