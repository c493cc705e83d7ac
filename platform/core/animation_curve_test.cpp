/*
 * Checks curve evaluation and key editing against values worked out by hand. One curve gets its
 * keys out of order, so the constructor's sort is covered as well.
 */
#include "platform/core/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lump {
namespace {

TEST(AnimationCurve, EmptyAndOneKey) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  // The slopes of 1 must not show, as a lone key has no segment for them to shape.
  AnimationCurve one({Keyframe{2, 7, 1, 1}});
  for (float t : {-10.0f, 2.0f, 10.0f}) EXPECT_EQ(one.Evaluate(t), 7.0f);
}

TEST(AnimationCurve, LinearAndClampedOutsideKeys) {
  // The slope is (20 - 10) / (3 - 1) = 5 per second, so t = 1.5 gives 10 + 0.5 * 5 = 12.5.
  AnimationCurve c = AnimationCurve::Linear(1, 10, 3, 20);
  struct Case {
    float t, expected;
  } cases[] = {{-5, 10}, {1, 10}, {1.5f, 12.5f}, {2, 15}, {3, 20}, {99, 20}, {NAN, 10}};
  for (const Case& k : cases) EXPECT_NEAR(c.Evaluate(k.t), k.expected, 1e-5f) << k.t;
}

TEST(AnimationCurve, HermiteMatchesHandComputedValue) {
  // Segment 0..2, v 1 -> 3, out slope 2, in slope -1, at t = 0.5 (s = 0.25):
  // h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875
  // 0.84375*1 + 0.140625*2*2 + 0.15625*3 + -0.046875*2*-1 = 1.96875
  AnimationCurve c({Keyframe{2, 3, -1, 0}, Keyframe{0, 1, 0, 2}});
  EXPECT_NEAR(c.Evaluate(0.5f), 1.96875f, 1e-6f);
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
  // 3 * 0.25^2 - 2 * 0.25^3 = 0.1875 - 0.03125.
  EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);  // smoothstep
}

TEST(AnimationCurve, SteppedKeyHoldsLeftValue) {
  const float inf = std::numeric_limits<float>::infinity();
  // The first segment is stepped by the slope leaving its left key, the second by the slope
  // arriving at its right key; either one is enough.
  AnimationCurve c({Keyframe{0, 1, 0, inf}, Keyframe{1, 5, 0, 0}, Keyframe{2, 9, inf, 0}});
  EXPECT_EQ(c.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(c.Evaluate(1.0f), 5.0f);  // a key's own time gives its value
  EXPECT_EQ(c.Evaluate(1.5f), 5.0f);
}

TEST(AnimationCurve, AddKeyKeepsOrderAndRejectsDuplicateTime) {
  AnimationCurve c = AnimationCurve::Constant(0, 4, 2);
  EXPECT_EQ(c.AddKey(2, 6), 1);
  EXPECT_EQ(c.AddKey(-1, 0), 0);
  EXPECT_EQ(c.AddKey(2, 8), -1);
  EXPECT_EQ(c.AddKey(NAN, 8), -1);
  ASSERT_EQ(c.Length(), 4);
  for (int i = 1; i < c.Length(); ++i) EXPECT_LT(c.Keys()[i - 1].time, c.Keys()[i].time);
  // The rejected key must not have replaced the value 6.
  EXPECT_EQ(c.Evaluate(2), 6.0f);
  // The times are -1, 0, 2, 4 by now, so index 2 is the key at time 2.
  c.RemoveKey(2);
  c.RemoveKey(99);
  EXPECT_EQ(c.Length(), 3);
}

}  // namespace
}  // namespace lump
