/*
 * Checks the crowd separation through its one public call, first on single pairs and then on a
 * whole crowd. The pair cases fix which distances earn a push and that both sides get equal and
 * opposite ones. The crowd test feeds the pushes back into the positions, as movement would, to
 * show that repeated steps converge.
 */
#include "victims/crowd_separation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lump {
namespace {

constexpr float kRadius = 0.3f;
constexpr float kStep = 0.02f;

float Apart(Vector3 a, Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(CrowdSeparation, PushesOnlyOverlappingPairsApartAlongTheirLine) {
  struct Case {
    const char* what;
    Vector3 a, b;
    bool pushed;
  };
  // Overlapping case: two radii make 0.6, so 0.4 leaves an overlap of 0.2. Half of it is corrected
  // per step, shared by both, which is 2.5 m/s each and a gap of 0.5 afterwards.
  for (const Case& c : {Case{"overlapping", {0, 0, 0}, {0.4f, 0, 0}, true},
                        Case{"across a cell border", {-0.01f, 0, 5}, {0.01f, 0, 5.3f}, true},
                        Case{"on the same spot", {3, 0, 3}, {3, 0, 3}, true},
                        Case{"touching", {0, 0, 0}, {0, 0, 0.6f}, false},
                        Case{"far apart", {-7, 0, 2}, {7, 0, 2}, false}}) {
    SCOPED_TRACE(c.what);
    CrowdSeparation separation(kRadius);
    // The third character stands far from every pair and must get no push.
    const std::vector<Vector3> positions{c.a, c.b, {50, 0, 50}};
    const std::vector<Vector3>& pushes = separation.Separate(positions, kStep);
    ASSERT_EQ(pushes.size(), 3u);
    EXPECT_EQ(pushes[2].SqrMagnitude(), 0);
    EXPECT_EQ(pushes[0].SqrMagnitude() > 0, c.pushed);
    // Equal and opposite, horizontal, and the pair moves apart.
    EXPECT_FLOAT_EQ(pushes[0].x, -pushes[1].x);
    EXPECT_FLOAT_EQ(pushes[0].z, -pushes[1].z);
    EXPECT_EQ(pushes[0].y, 0);
    if (c.pushed) {
      EXPECT_GT(Apart(c.a + pushes[0] * kStep, c.b + pushes[1] * kStep), Apart(c.a, c.b));
    }
  }
}

TEST(CrowdSeparation, APackedCrowdEasesApartWithinTwoSeconds) {
  std::vector<Vector3> positions;
  for (int i = 0; i < 60; ++i)
    positions.push_back({0.1f * (i % 8), 0, 0.1f * (i / 8)});  // 0.8 m x 0.8 m
  CrowdSeparation separation(kRadius);
  for (int step = 0; step < 100; ++step) {
    const std::vector<Vector3>& pushes = separation.Separate(positions, kStep);
    for (size_t i = 0; i < positions.size(); ++i) positions[i] = positions[i] + pushes[i] * kStep;
  }
  float closest = 1e9f;
  for (size_t i = 0; i < positions.size(); ++i)
    for (size_t j = i + 1; j < positions.size(); ++j)
      closest = std::min(closest, Apart(positions[i], positions[j]));
  // Full clearance would be 0.6; the test accepts a little remaining overlap.
  EXPECT_GT(closest, 0.5f);
}

}  // namespace
}  // namespace lump
