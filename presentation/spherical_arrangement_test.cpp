/*
 * Builds orbit scenes from JSON fragments, steps them, and checks the bird's pose, the
 * controller's angles and the points in the line renderer. Most expected values follow from the
 * 0.125 s fixed step and the default angles of 0.01 degrees, which explain the small heights in
 * the expected positions. Orbit lines are drawn when a scene starts, so they show the angles from
 * before the first step's movement.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/line_renderer.h"
#include "presentation/presentation_test_support.h"

#include "platform/core/game_object.h"
#include "presentation/spherical_arrangement_controller.h"

namespace lump {
namespace {

using testing::Near;
using testing::PresentationTest;

// An orbiting object "Bird" under "Orbit", driven by one updater whose
// fields are `updater`; the updater draws into the Orbit's line.
std::string OrbitScene(const std::string& controllerFields, const std::string& updater,
                       const std::string& name = "Orbit") {
  // The updater text begins with its type name and that name's closing quote, while the opening
  // quote is supplied here. Cutting at the first quote gives the bare name for the controller's
  // reference. Controller fields must be empty or start with a comma, because they are pasted
  // after an existing field.
  return R"({"name": ")" + name + R"(", "components": [
      {"type": "SphericalArrangementController", "_targetTransform": {"ref": ")" +
         name + R"(/Bird"}, "_sphericalArrangementBehaviours": [{"ref": ")" + name + "#" +
         updater.substr(0, updater.find('"')) + R"("}])" + controllerFields + R"(},
      {"type": ")" +
         updater + R"(, "_orbitLineRenderer": {"ref": ")" + name +
         R"(#LineRenderer"}},
      {"type": "LineRenderer"}],
    "children": [{"name": "Bird"}]})";
}

// These helpers expect the default name, so the test with two orbits looks its controllers up by
// name instead.
class SphericalArrangementTest : public PresentationTest {
 protected:
  SphericalArrangementController& Controller() {
    return Get<SphericalArrangementController>("Orbit");
  }
  Transform& Bird() { return Find("Orbit/Bird").transform(); }
};

TEST_F(SphericalArrangementTest, DefaultsPlaceTheTargetJustOffTheXAxisFacingOutward) {
  LoadScene(OrbitScene("", R"(SphericalArrangementLinearUpdater")"));
  Steps(1);
  EXPECT_TRUE(Near(Bird().Position(), {1, 0, 0}, 1e-3f));
  // At radius 1, an angle of 0.01 degrees moves y and z by only about 0.000175, well inside the
  // tolerance above, so their signs are checked separately.
  EXPECT_GT(Bird().Position().y, 0);
  EXPECT_GT(Bird().Position().z, 0);
  EXPECT_TRUE(Near(Bird().Forward(), {1, 0, 0}, 1e-3f));
  EXPECT_GT(Bird().Up().y, 0.99f) << "up points along rising elevation";
}

TEST_F(SphericalArrangementTest, OrbitPositionsCountAndSpan) {
  LoadScene(OrbitScene(R"(, "_radius": 2)", R"(SphericalArrangementLinearUpdater")"));
  struct Case {
    float fromP, toP, dP, fromE, toE, dE;
    int maxCount;
    size_t expected;
    Vector3 last;
  };
  // The turn visits 0, 5 and so on to 360, both ends included: 73 points. Capped at 10, it stops
  // after nine steps, at 45 degrees or 0.785398 radians. The patch steps both angles at once,
  // giving 21 points rather than 21 times 21. In the last row the polar step is 0 over an open
  // span, and the limit of 0 ends it after one point.
  const Case cases[] = {
      {0, 0, 5, 0, 0, 0, 360, 73, {2, 0, 0}},  // a full turn in steps of 5
      {0, 0, 5, 0, 0, 0, 10, 10, {2 * std::cos(0.785398f), 0, 2 * std::sin(0.785398f)}},
      {30, 30, 0, 10, 10, 0, 360, 1, {}},       // both fixed: one point
      {0, 10, 0.5f, 0, 10, 0.5f, 360, 21, {}},  // a patch: both spans walked
      {0, 0, 0, 0, 0, 90, 360, 5, {2, 0, 0}},   // elevation turns alone
      {0, 10, 0, 0, 0, 0, 0, 1, {}},            // never fewer than one point
  };
  for (const Case& c : cases) {
    auto points = Controller().GetOrbitPositions(c.fromP, c.toP, c.dP, c.fromE, c.toE, c.dE,
                                                 c.maxCount, true);
    ASSERT_EQ(points.size(), c.expected) << c.fromP << " " << c.toP << " " << c.dP;
    EXPECT_TRUE(Near(points.front(), SphericalArrangementController::SphericalToCartesian(
                                         2, c.fromP * 0.017453292f, c.fromE * 0.017453292f)));
    // A zero vector marks a row whose last point is not checked; no real point can equal it, as
    // they all lie 2 from the centre.
    if (c.last != Vector3{}) {
      EXPECT_TRUE(Near(points.back(), c.last, 1e-3f));
    }
  }
}

TEST_F(SphericalArrangementTest, LinearUpdaterTurnsPerFixedStepAndDrawsItsOrbitOnLoad) {
  LoadScene(OrbitScene(R"(, "_polar": 10, "_radius": 3)",
                       R"(SphericalArrangementLinearUpdater", "_movePolarSpeed": -1)"));
  Steps(1);
  EXPECT_EQ(Get<LineRenderer>("Orbit").PositionCount(), 73) << "a full turn in steps of 5";
  EXPECT_FLOAT_EQ(Controller().Polar(), 9);
  // Two fixed steps in one frame must turn the angle twice, from 9 to 7, which shows that speed
  // counts steps and not frames.
  world.Frame(0.125f * 2);  // one long frame of two fixed steps
  EXPECT_FLOAT_EQ(Controller().Polar(), 7);
  const float p = 7 * 0.017453292f;
  // The height is 3 times the sine of 0.01 degrees, about 0.0005.
  EXPECT_TRUE(Near(Bird().Position(), {3 * std::cos(p), 0.0005f, 3 * std::sin(p)}, 1e-3f));
}

TEST_F(SphericalArrangementTest, AGivenCentreCarriesTheSphereAndItsOrbitLine) {
  LoadScene(R"({"name": "Stage", "position": [25, 0, 25]}, )" +
            OrbitScene(R"(, "_polar": 90, "_radius": 10, "_center": {"ref": "Stage"})",
                       R"(SphericalArrangementLinearUpdater", "_movePolarSpeed": 90)"));
  Steps(1);
  EXPECT_TRUE(Near(Bird().Position(), {15, 0.0017f, 25}, 1e-3f))
      << "polar 180, 10 m from the centre";
  EXPECT_TRUE(Near(Bird().Forward(), {-1, 0, 0}, 1e-3f)) << "facing away from the centre";
  const auto& line = Get<LineRenderer>("Orbit").Positions();
  ASSERT_EQ(line.size(), 2u) << "steps of 450 degrees: the start and one full turn";
  // Drawn at polar 90, before the step turned the bird to 180, so the line starts 10 along z from
  // the centre.
  EXPECT_TRUE(Near(line.front(), {25, 0.0017f, 35}, 1e-3f));
}

TEST_F(SphericalArrangementTest, PingPongSwingsOutAndBackFromItsPhase) {
  // Identity curves, ranges of 10 degrees, periods of 1 s; offsets 0 and 0.25.
  LoadScene(OrbitScene(R"(, "_polar": 20, "_elevation": 30)",
                       R"(SphericalArrangementPingPongUpdater")", "Swing") +
            ", " +
            OrbitScene(R"(, "_polar": 20, "_elevation": 30)",
                       R"(SphericalArrangementPingPongUpdater", "_initialPolarOffset": 0.25,
                          "_initialElevationOffset": 0.25)",
                       "Late"));
  struct Sample {
    double t;
    float swing, late;  // degrees above the start, both angles alike
  };
  // Late runs a quarter period ahead: at 0.125 its phase is 0.375, giving 7.5, and at 0.75 it
  // wraps to 0. The times are multiples of the step and exact in binary, so the loop stops right
  // on each sample.
  for (Sample s :
       {Sample{0.125, 2.5f, 7.5f}, Sample{0.25, 5, 10}, Sample{0.5, 10, 5}, Sample{0.75, 5, 0}}) {
    while (world.Time().FixedTime() < s.t) Steps(1);
    for (auto [name, expected] : {std::pair{"Swing", s.swing}, std::pair{"Late", s.late}}) {
      auto& c = Get<SphericalArrangementController>(name);
      EXPECT_NEAR(c.Polar(), 20 + expected, 1e-4f) << name << " at " << s.t;
      EXPECT_NEAR(c.Elevation(), 30 + expected, 1e-4f) << name << " at " << s.t;
    }
  }
  // A step of 5 / 10 = 0.5 degrees over 10 degrees gives 20 intervals and 21 points.
  EXPECT_EQ(Get<LineRenderer>("Swing").PositionCount(), 21) << "the swept patch, in half degrees";
}

}  // namespace
}  // namespace lump
