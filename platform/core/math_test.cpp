// Value types: the faults that matter are wrong rotation orders, broken round
// trips at the poles, degenerate inputs and off-by-convention matrices.

#include <gtest/gtest.h>

#include "platform/core/bounds.h"
#include "platform/core/mathf.h"
#include "platform/core/matrix4x4.h"
#include "platform/core/quaternion.h"

namespace lump {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Compares what the rotations do to the axes (q and -q are the same rotation);
// a quaternion dot product is too forgiving for small angle errors.
void ExpectSameRotation(Quaternion a, Quaternion b) {
  for (Vector3 axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()}) {
    ExpectNear(a * axis, b * axis);
  }
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  // Turning forward a quarter about up lands on right.
  ExpectNear(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(), Vector3::Right());
  // z first takes right to up, which a quarter turn about y then leaves alone.
  ExpectNear(Quaternion::Euler(0, 90, 90) * Vector3::Right(), Vector3::Up());
  // The rightmost factor reaches the vector first, so this product turns about z, then x, then y.
  // The third case sits exactly at a pole.
  for (Vector3 e : {Vector3{10, 20, 30}, Vector3{-45, 170, 80}, Vector3{90, 0, 45}}) {
    Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::Up()) *
                          Quaternion::AngleAxis(e.x, Vector3::Right()) *
                          Quaternion::AngleAxis(e.z, Vector3::Forward());
    ExpectSameRotation(Quaternion::Euler(e), composed);
  }
}

// Angles come back in the form EulerAngles returns, not as given: -30 about x becomes 330. At x =
// 90 only y - z survives, so (90, 30, 40) gives y = 30 - 40 = -10, that is 350, and z = 0. At x =
// -90 it is y + z: 10 + 20 = 30.
TEST(Quaternion, EulerAnglesRoundTrip) {
  struct Case {
    Vector3 in, expected;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{-30, 200, 10}, {330, 200, 10}},
      {{80, -120, 250}, {80, 240, 250}},
      {{89.5f, 30, 45}, {89.5f, 30, 45}},  // near the pole z must survive
      {{89.99f, 0, 10}, {89.99f, 0, 10}},
      // At a pole the whole turn goes on y.
      {{90, 30, 0}, {90, 30, 0}},
      {{90, 30, 40}, {90, 350, 0}},
      {{-90, 10, 20}, {270, 30, 0}},
      {{270, 0, 0}, {270, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << " " << c.in.y << " " << c.in.z);
    Quaternion q = Quaternion::Euler(c.in);
    Vector3 e = q.EulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
      // Compares along the circle, so a result of 359.999 still matches an expected 0.
      EXPECT_NEAR(Mathf::DeltaAngle(e[i], c.expected[i]), 0.0f, 1e-2f) << i;
    }
    ExpectSameRotation(Quaternion::Euler(e), q);
  }
}

TEST(Quaternion, LookRotationPointsForwardKeepsUp) {
  struct Case {
    Vector3 forward, up;
  } cases[] = {
      {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},
      {{-1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}, {0, 1, 0}},  {{0, -1, 0.01f}, {0, 1, 0}},
      {{0, 0, 1}, {1, 0, 0}},  {{0, 1, 0}, {0, 1, 0}},  // up along forward: any up will do
  };
  for (const Case& c : cases) {
    Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    ExpectNear(q * Vector3::Forward(), c.forward.Normalized());
    Vector3 up = q * Vector3::Up();
    EXPECT_NEAR(Vector3::Dot(up, c.forward.Normalized()), 0.0f, 1e-4f);
    // With up parallel to forward there is no preferred side, so the sign is skipped. The steep
    // case (0, -1, 0.01) has a cross product of length 0.01 and is still checked.
    if (Vector3::Cross(c.forward, c.up).Magnitude() > 1e-3f) {
      EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
    }
  }
  ExpectSameRotation(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

// Opposite vectors have a zero cross product, so the turn axis must be picked separately. For the
// x pair, crossing with right gives zero too and up has to stand in.
TEST(Quaternion, FromToRotationIncludingOpposites) {
  struct Case {
    Vector3 from, to;
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {0, 0, 1}},  {{0, 0, 1}, {0, 0, -1}},
      {{1, 0, 0}, {-1, 0, 0}}, {{0, 2, 0}, {0, -3, 0}}, {{1, 1, 1}, {-1, -1, -1}},
      {{1, 2, 3}, {-3, 0, 1}},
  };
  for (const Case& c : cases) {
    ExpectNear(Quaternion::FromToRotation(c.from, c.to) * c.from.Normalized(), c.to.Normalized());
  }
}

TEST(Quaternion, SlerpEndpointsAndMidpointTakeShortWay) {
  Quaternion a = Quaternion::Euler(10, 20, 30);
  Quaternion b = Quaternion::Euler(-60, 150, 5);
  // Negating all four components leaves the rotation the same. The dot product of a and negB is
  // negative, so this covers the branch in Slerp that flips the sign before blending.
  Quaternion negB{-b.x, -b.y, -b.z, -b.w};
  for (Quaternion to : {b, negB}) {
    ExpectSameRotation(Quaternion::Slerp(a, to, 0), a);
    ExpectSameRotation(Quaternion::Slerp(a, to, 1), b);
    Quaternion mid = Quaternion::Slerp(a, to, 0.5f);
    // Without that flip, the midpoint toward negB would lie on the long way round, more than half
    // the angle from a.
    EXPECT_NEAR(Quaternion::Angle(a, mid), Quaternion::Angle(a, b) / 2, 1e-2f);
  }
  ExpectSameRotation(Quaternion::Slerp(a, b, 7), b);  // t is clamped
}

TEST(Quaternion, RotatesVectorsAndInverseUndoes) {
  Quaternion q = Quaternion::AngleAxis(90, Vector3::Forward());
  ExpectNear(q * Vector3::Right(), Vector3::Up());
  ExpectNear(Quaternion::AngleAxis(180, Vector3::Right()) * Vector3::Up(), Vector3::Down());
  Quaternion r = Quaternion::Euler(33, -71, 140);
  Vector3 v{1, -2, 0.5f};
  ExpectNear(Quaternion::Inverse(r) * (r * v), v);
  EXPECT_NEAR((r * v).Magnitude(), v.Magnitude(), 1e-5f);
  // The matrix form must turn the same way; a transposed matrix would turn the opposite way and
  // fail here.
  ExpectNear(Matrix4x4::Rotate(r).MultiplyVector(v), r * v);
}

TEST(Matrix4x4, TrsTimesInverseIsIdentity) {
  // Unequal scales and a turn about all three axes keep a wrong order of factors from going
  // unnoticed.
  Vector3 t{3, -2, 7}, s{2, 0.5f, 3};
  Quaternion r = Quaternion::Euler(20, 75, -40);
  Matrix4x4 m = Matrix4x4::TRS(t, r, s);
  Matrix4x4 product = m * m.Inverse();
  Matrix4x4 identity;
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(product.m[i], identity.m[i], 1e-5f) << i;
  Vector3 p{1, 2, 3};
  // TRS scales first, then turns, then moves: (1, 2, 3) scaled by (2, 0.5, 3) is (2, 1, 9) before
  // the rotation.
  ExpectNear(m.MultiplyPoint3x4(p), t + r * Vector3::Scale(s, p));
  EXPECT_EQ(m(3, 0), 0.0f);  // column-major: translation sits in the last column
  EXPECT_EQ(m.m[12], t.x);
}

TEST(Matrix4x4, MultiplyPointDividesByWButThreeByFourDoesNot) {
  // The last row of an affine matrix gives w = 1, so dividing changes nothing and both calls
  // agree.
  Matrix4x4 affine = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), Vector3::One());
  ExpectNear(affine.MultiplyPoint({4, 5, 6}), affine.MultiplyPoint3x4({4, 5, 6}));
  Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.5f, 100);
  Vector3 p{1, 1, -10};
  // The projection sets w to -z. At z = -10 that is 10, which MultiplyPoint divides by and
  // MultiplyPoint3x4 ignores.
  ExpectNear(projection.MultiplyPoint(p), projection.MultiplyPoint3x4(p) / 10.0f);
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToMinusOneAndOne) {
  const float n = 0.3f, f = 1000;
  Matrix4x4 m = Matrix4x4::Perspective(60, 16.0f / 9, n, f);
  EXPECT_NEAR(m.MultiplyPoint({0, 0, -n}).z, -1.0f, 1e-5f);
  EXPECT_NEAR(m.MultiplyPoint({0, 0, -f}).z, 1.0f, 1e-4f);
  // The top edge of the view at the near plane lands on y = 1.
  float top = n * std::tan(30 * Mathf::Deg2Rad);
  EXPECT_NEAR(m.MultiplyPoint({0, top, -n}).y, 1.0f, 1e-5f);
  // The box is 4 wide and 2 high about the axis, so its corner (2, 1) lands on (1, 1) at any
  // depth.
  Matrix4x4 o = Matrix4x4::Orthographic(-2, 2, -1, 1, n, f);
  EXPECT_NEAR(o.MultiplyPoint({2, 1, -n}).z, -1.0f, 1e-5f);
  ExpectNear(o.MultiplyPoint({2, 1, -f}), {1, 1, 1});
}

TEST(Bounds, ContainsIntersectsEncapsulate) {
  Bounds b = Bounds::FromMinMax({0, 0, 0}, {2, 2, 2});
  struct Point {
    Vector3 p;
    bool inside;
  } points[] = {{{1, 1, 1}, true},
                {{2, 2, 2}, true},
                {{0, 1, 1}, true},
                {{2.01f, 1, 1}, false},
                {{1, -0.01f, 1}, false}};
  // Faces belong to the box: (2, 2, 2) and x = 0 count as inside, x = 2.01 does not.
  for (const Point& c : points) EXPECT_EQ(b.Contains(c.p), c.inside) << c.p.x << " " << c.p.y;
  struct Box {
    Bounds other;
    bool touches;
  } boxes[] = {{Bounds::FromMinMax({1, 1, 1}, {3, 3, 3}), true},
               {Bounds::FromMinMax({2, 0, 0}, {3, 1, 1}), true},  // shared face
               {Bounds::FromMinMax({2.1f, 0, 0}, {3, 1, 1}), false},
               {Bounds::FromMinMax({0, 0, 5}, {2, 2, 6}), false}};
  for (const Box& c : boxes) {
    EXPECT_EQ(b.Intersects(c.other), c.touches);
    EXPECT_EQ(c.other.Intersects(b), c.touches);
  }
  // Growing to hold (-1, 3, 1) moves only min x and max y; z = 1 is already within 0 to 2.
  b.Encapsulate(Vector3{-1, 3, 1});
  ExpectNear(b.Min(), {-1, 0, 0});
  ExpectNear(b.Max(), {2, 3, 2});
  b.Encapsulate(Bounds::FromMinMax({5, 5, 5}, {6, 6, 6}));
  ExpectNear(b.Max(), {6, 6, 6});
  // The box now spans (-1, 0, 0) to (6, 6, 6). Each axis is clamped on its own: 10 to 6, -10 to 0,
  // and 1 is kept.
  ExpectNear(b.ClosestPoint({10, -10, 1}), {6, 0, 1});
}

TEST(Vector3, NormalizedOfTinyVectorIsZero) {
  // The zero must be exact, because AngleAxis and LookRotation compare a normalized vector with
  // Vector3::Zero() to decide on their fallback.
  EXPECT_EQ(Vector3(Vector3{1e-6f, 0, 0}).Normalized(), Vector3::Zero());
  EXPECT_EQ(Vector2(Vector2{0, 1e-6f}).Normalized(), Vector2::Zero());
  ExpectNear(Vector3{0, 3, 4}.Normalized(), {0, 0.6f, 0.8f}, 1e-6f);
  EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.0f);
  EXPECT_NEAR(Vector3::Angle(Vector3::Right(), Vector3::Back()), 90.0f, 1e-4f);
}

TEST(Mathf, EdgeCases) {
  // Repeat stays in [0, 3) for negative input too: -1 + 3 = 2. PingPong climbs to 3 and turns
  // back, so 4 gives 3 - 1 = 2. DeltaAngle takes the short way: 910 - 720 = 190, which is -170,
  // while exactly half a turn stays +180.
  struct Case {
    const char* what;
    float got, expected;
  } cases[] = {
      {"InverseLerp a==b", Mathf::InverseLerp(2, 2, 5), 0},
      {"InverseLerp mid", Mathf::InverseLerp(2, 4, 3), 0.5f},
      {"InverseLerp clamps", Mathf::InverseLerp(2, 4, 9), 1},
      {"Repeat", Mathf::Repeat(7.5f, 3), 1.5f},
      {"Repeat negative", Mathf::Repeat(-1, 3), 2},
      {"PingPong rising", Mathf::PingPong(1, 3), 1},
      {"PingPong falling", Mathf::PingPong(4, 3), 2},
      {"PingPong negative", Mathf::PingPong(-1, 3), 1},
      {"DeltaAngle wraps", Mathf::DeltaAngle(350, 10), 20},
      {"DeltaAngle back", Mathf::DeltaAngle(10, 350), -20},
      {"DeltaAngle far", Mathf::DeltaAngle(0, 720 + 190), -170},
      {"DeltaAngle half turn", Mathf::DeltaAngle(0, 180), 180},
      {"MoveTowards", Mathf::MoveTowards(0, 10, 3), 3},
      {"MoveTowards arrives", Mathf::MoveTowards(9, 10, 3), 10},
      {"Sign of zero", Mathf::Sign(0), 1},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-5f) << c.what;
}

}  // namespace
}  // namespace lump
