/*
 * Pins down the results of the small vector, bounds, rotation, transform, mesh, number and money
 * helpers, mainly at their edges: empty lists, segments of zero length, ties, and values beyond
 * the integer range. Each test stands alone and compares with numbers worked out by hand, except
 * the rotation test, which replays the random draws. Exact comparison is used where the floats
 * involved are exact, and a tolerance where rounding can enter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "foundation/bounds_utilities.h"
#include "foundation/math_utilities.h"
#include "foundation/mesh_utilities.h"
#include "foundation/money_math.h"
#include "foundation/quaternion_utilities.h"
#include "foundation/transform_utilities.h"
#include "foundation/vector3_utilities.h"
#include "foundation/vector_utilities.h"
#include "platform/core/world.h"

namespace lump {
namespace {

void ExpectNear(Vector3 got, Vector3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-5f);
  EXPECT_NEAR(got.y, want.y, 1e-5f);
  EXPECT_NEAR(got.z, want.z, 1e-5f);
}

TEST(Vector3Utilities, ComponentwiseOperations) {
  using namespace Vector3Utilities;
  // Both amounts are added to y: 2 + 0.5 + 0.25.
  EXPECT_EQ(AddY({1, 2, 3}, 0.5f, 0.25f), (Vector3{1, 2.75f, 3}));
  EXPECT_EQ(ReplaceY({1, 2, 3}, 9), (Vector3{1, 9, 3}));
  EXPECT_EQ(Clamp({-1, 0.5f, 7}, {0, 0, 0}, {1, 1, 5}), (Vector3{0, 0.5f, 5}));
  // The three vectors are multiplied per component, so z is 3 * 2 * -1 = -6.
  EXPECT_EQ(Multiply({1, 2, 3}, {2, 2, 2}, {1, 0.5f, -1}), (Vector3{2, 2, -6}));
  EXPECT_EQ(MaxElement({1, 5, 5}), 5);
  EXPECT_EQ(MinElement({4, -2, 3}), -2);
  const std::vector<Vector3> points = {{0, 0, 0}, {2, 4, 6}};
  EXPECT_EQ(Average(points), (Vector3{1, 2, 3}));
  EXPECT_EQ(Average({}), Vector3::Zero());
  Random random(3);
  for (int i = 0; i < 100; ++i) {
    // Equal bounds on y must give exactly that value, while x and z may reach either end.
    Vector3 v = RandomRange({0, 10, -1}, {1, 10, 1}, random);
    EXPECT_TRUE(v.x >= 0 && v.x <= 1 && v.y == 10 && v.z >= -1 && v.z <= 1);
  }
}

TEST(VectorUtilities, NearestPointAndInverseLerp) {
  using namespace VectorUtilities;
  // The line runs through both points without end, so the result may lie beyond the second one.
  // Two equal points define no direction, and the point itself comes back.
  EXPECT_EQ(GetNearestPointOnLine({5, 3, 0}, {0, 0, 0}, {1, 0, 0}), (Vector3{5, 0, 0}));
  EXPECT_EQ(GetNearestPointOnLine({5, 3, 0}, {1, 1, 1}, {1, 1, 1}), (Vector3{1, 1, 1}));
  struct Case {
    Vector3 t;
    float rate;
  };
  // The point is projected onto the segment and the rate is clamped to 0..1: x = 3 on a length of
  // 2 gives 1.5, cut to 1. The y values are perpendicular to the segment and change nothing.
  for (const Case& c : {Case{{3, 9, 0}, 1}, Case{{-1, 0, 0}, 0}, Case{{0.5f, 7, 0}, 0.25f}})
    EXPECT_FLOAT_EQ(InverseLerp({0, 0, 0}, {2, 0, 0}, c.t), c.rate) << c.t.x;
  EXPECT_EQ(InverseLerp({1, 1, 1}, {1, 1, 1}, {5, 5, 5}), 0);
}

TEST(BoundsUtilities, MergeAndScale) {
  using namespace BoundsUtilities;
  const Bounds a = Bounds::FromMinMax({0, 0, 0}, {1, 1, 1});
  const Bounds b = Bounds::FromMinMax({2, -1, 0}, {3, 0, 4});
  const Bounds merged = MergeBounds(a, b);
  // The union runs from (0, -1, 0) to (3, 1, 4), which gives this centre and size.
  EXPECT_EQ(merged.center, (Vector3{1.5f, 0, 2}));
  EXPECT_EQ(merged.Size(), (Vector3{3, 2, 4}));
  const Bounds list[] = {b, a, Bounds::FromMinMax({0, 0, 0}, {0, 0, 9})};
  EXPECT_EQ(MergeBounds(list).Max(), (Vector3{3, 1, 9}));
  // The size (1, 1, 4) is scaled per axis around a fixed centre.
  const Bounds scaled = Scale(b, {2, 1, 0.5f});
  EXPECT_EQ(scaled.center, b.center);
  EXPECT_EQ(scaled.Size(), (Vector3{2, 1, 2}));
}

TEST(QuaternionUtilities, RandomRotationUsesTheDrawsAsEulerAngles) {
  // Equal seeds make b repeat the draws that a hands out.
  Random a(11), b(11);
  const Quaternion q = QuaternionUtilities::RandomQuaternion(a);
  // Separate initialisers fix the order x, y, z. As arguments of one call, the draws could happen
  // in any order.
  const float x = b.Range(-180.0f, 180.0f), y = b.Range(-180.0f, 180.0f),
              z = b.Range(-180.0f, 180.0f);
  EXPECT_EQ(q, Quaternion::Euler(x, y, z));
}

TEST(TransformUtilities, DepthFirstSearchAndLossyScale) {
  World world;
  GameObject& root = world.CreateGameObject("Root");
  GameObject& first = world.CreateGameObject("First", &root.transform());
  GameObject& deep = world.CreateGameObject("Target", &first.transform());
  world.CreateGameObject("Target", &root.transform());
  // The deeper object in the first branch wins over the direct child of the same name, which a
  // search level by level would find first.
  EXPECT_EQ(TransformUtilities::RecursiveFindChild(root.transform(), "Target"), &deep.transform());
  EXPECT_EQ(TransformUtilities::RecursiveFindChild(deep.transform(), "Target"), nullptr)
      << "the parent itself is not tested";

  root.transform().SetLocalScale({2, 4, 0.5f});
  first.transform().SetLocalScale({3, 1, 1});
  // The parents multiply to (6, 4, 0.5), so the local scale must become about (0.1667, 0.25, 2).
  TransformUtilities::SetLossyScale(deep.transform(), {1, 1, 1});
  ExpectNear(deep.transform().LossyScale(), {1, 1, 1});
}

TEST(MeshUtilities, ClosestVertexPrefersTheLowerIndexOnATie) {
  const Vector3 vertices[] = {{5, 0, 0}, {-1, 0, 0}, {1, 0, 0}};
  const Vector3 normals[] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
  const MeshUtilities::Attribute a =
      MeshUtilities::GetClosestVertexAttributes(vertices, normals, {0, 0, 0});
  // Indices 1 and 2 are both at distance 1, and the normal must come from the same index as the
  // position.
  EXPECT_EQ(a.Position, (Vector3{-1, 0, 0}));
  EXPECT_EQ(a.Normal, (Vector3{0, 1, 0}));
}

TEST(MathUtilities, CurveDecimalsAndArea) {
  using namespace MathUtilities;
  struct Case {
    float v, want;
  };
  // With b and c both 0.5 the plateau shrinks to a peak: 0.25 is halfway up and 0.75 halfway down.
  for (const Case& c :
       {Case{0.25f, 0.5f}, Case{0.75f, 0.5f}, Case{0, 0}, Case{1, 0}, Case{0.5f, 1}})
    EXPECT_FLOAT_EQ(TableCurve(c.v, 0, 0.5f, 0.5f, 1), c.want) << c.v;
  EXPECT_FLOAT_EQ(AdjustDecimalPoint(1.239f, 2), 1.23f);
  // Flooring moves negative numbers away from zero: -123.1 becomes -124.
  EXPECT_FLOAT_EQ(AdjustDecimalPoint(-1.231f, 2), -1.24f);
  EXPECT_FLOAT_EQ(AdjustDecimalPoint(7.9f, 0), 7);
  EXPECT_FLOAT_EQ(GetSurfaceArea(2), 50.265484f);
}

TEST(MoneyMath, TruncatesTowardZeroAndSaturatesInsteadOfWrapping) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    float value;
    int32_t want;
  };
  // 2147483648 is one above the largest integer and saturates, while -2147483648 is itself the
  // smallest integer and converts exactly.
  for (const Case& c : {Case{899.99f, 899}, Case{-2.7f, -2}, Case{2147483648.0f, kMax},
                        Case{std::numeric_limits<float>::infinity(), kMax}, Case{-3e9f, kMin},
                        Case{-2147483648.0f, kMin}, Case{std::nanf(""), 0}})
    EXPECT_EQ(MoneyMath::TruncateToInt32(c.value), c.want) << c.value;
  EXPECT_EQ(MoneyMath::Add(kMax - 1, 5), kMax);
  EXPECT_EQ(MoneyMath::Add(-5, 3), -2);
  EXPECT_EQ(MoneyMath::Subtract(100, 100), 0);
  EXPECT_EQ(MoneyMath::Subtract(kMin, 1), kMin);
  EXPECT_EQ(MoneyMath::Multiply(3, 5), 15);
  // 70000 squared is 4.9 billion, more than 32 bits can hold.
  EXPECT_EQ(MoneyMath::Multiply(70000, 70000), kMax);
  EXPECT_EQ(MoneyMath::Multiply(-70000, 70000), kMin);
}

}  // namespace
}  // namespace lump
