/*
 * Checks the easing curves through Evaluate alone: the ends and clamping for each name in
 * kEaseNames, known values at chosen points, and the symmetry of in-out curves.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

namespace lump {
namespace {

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (const EnumInfo::Name& n : kEaseNames) {
    Ease e = static_cast<Ease>(n.value);
    // Exact comparison works here because Evaluate returns the clamped progress itself at both
    // ends, before any formula runs.
    EXPECT_EQ(Evaluate(e, 0), 0) << n.name;
    EXPECT_EQ(Evaluate(e, 1), 1) << n.name;
    EXPECT_EQ(Evaluate(e, -1), 0) << n.name << " clamps progress";
    EXPECT_EQ(Evaluate(e, 2), 1) << n.name << " clamps progress";
  }
}

TEST(EaseTest, CurvesHaveTheirPublishedValues) {
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},     {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutSine, 0.5f, 0.5f},      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBack, 0.5f, -0.0876975f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
}

// InOut mirrors its second half, so the values at t and 1 - t add up to 1, even where Back and
// Elastic leave the 0 to 1 range.
TEST(EaseTest, InOutCurvesAreSymmetric) {
  for (Ease e : {Ease::InOutSine, Ease::InOutCubic, Ease::InOutExpo, Ease::InOutCirc,
                 Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce})
    for (float t : {0.1f, 0.3f, 0.45f})
      EXPECT_NEAR(Evaluate(e, t) + Evaluate(e, 1 - t), 1.0f, 1e-5f) << static_cast<int>(e);
}

}  // namespace
}  // namespace lump
