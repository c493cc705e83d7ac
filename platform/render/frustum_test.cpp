#include "platform/render/frustum.h"

#include <gtest/gtest.h>

namespace lump {
namespace {

struct SphereCase {
  Vector3 centre;
  float radius;
  bool inside;
};

// A camera at the origin looking down -z (OpenGL eye space is world space
// here), 90 degrees up and down, square, from 1 to 100.
class FrustumTest : public ::testing::TestWithParam<SphereCase> {};

TEST_P(FrustumTest, SpheresInsideOrTouchingPassAndThoseWhollyOutsideDoNot) {
  Frustum f = Frustum::FromViewProjection(Matrix4x4::Perspective(90, 1, 1, 100));
  EXPECT_EQ(f.Intersects(GetParam().centre, GetParam().radius), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(
    Spheres, FrustumTest,
    ::testing::Values(SphereCase{{0, 0, -10}, 0.5f, true},      // straight ahead
                      SphereCase{{0, 0, 10}, 0.5f, false},      // behind
                      SphereCase{{0, 0, -0.6f}, 0.5f, true},    // grazing the near plane
                      SphereCase{{0, 0, -100.4f}, 0.5f, true},  // grazing the far plane
                      SphereCase{{0, 0, -102}, 0.5f, false},    // beyond it
                      SphereCase{{12, 0, -10}, 1.0f, false},    // right of the 45 degree edge
                      SphereCase{{11, 0, -10}, 1.0f, true},     // touching it
                      SphereCase{{0, -12, -10}, 1.0f, false},   // below
                      SphereCase{{-30, 30, -10}, 2.0f, false})  // far up and left
);

TEST(Frustum, AnOrthographicViewIsABox) {
  Frustum f = Frustum::FromViewProjection(Matrix4x4::Orthographic(-5, 5, -5, 5, 0, 20));
  EXPECT_TRUE(f.Intersects({4.5f, -4.5f, -19}, 0.1f));
  EXPECT_FALSE(f.Intersects({5.5f, 0, -10}, 0.4f));
  EXPECT_TRUE(f.Intersects({5.5f, 0, -10}, 0.6f));
  EXPECT_FALSE(f.Intersects({0, 0, 1}, 0.5f));
}

}  // namespace
}  // namespace lump
