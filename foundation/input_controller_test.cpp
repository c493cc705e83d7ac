/*
 * Checks the input controller's flags and vectors step by step, then the two helpers that ask what
 * lies under a screen point. The drag tests play a scripted touch timeline through a real world
 * and InputSystem, while the single-step cases feed hand-filled pointer pictures straight to a
 * controller. Flags are compared as five-letter strings, so a failure shows the whole state at
 * once.
 */
#include "foundation/input_controller.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "foundation/camera_to_input_raycaster.h"
#include "foundation/event_systems_utilities.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_pointer_source.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_test_support.h"

namespace lump {
namespace {

// The edge flags of one step: P(ressed) D(own) M(ove) R(eleased) U(p), '-' for false.
std::string Flags(const InputController& c) {
  std::string s;
  s += c.IsPressed() ? 'P' : '-';
  s += c.IsDown() ? 'D' : '-';
  s += c.IsMove() ? 'M' : '-';
  s += c.IsReleased() ? 'R' : '-';
  s += c.IsUp() ? 'U' : '-';
  return s;
}

// A 1000 x 2000 screen driven by a touch timeline, one frame of 0.02 s per fixed step.
struct ScriptedInput {
  // The world must be declared before the controller: members are built in this order, and the
  // controller keeps a pointer to the state owned by the world's InputSystem.
  World world;
  InputController controller;

  explicit ScriptedInput(std::string_view timeline)
      : controller(world
                       .Install(std::make_unique<InputSystem>(
                           world,
                           std::make_unique<ScriptedPointerSource>(
                               ScriptedPointerSource::Parse(timeline, "test.jsonl")),
                           1000, 2000))
                       .State()) {}

  void Step() {
    // The frame advances the pointer picture first, and the controller then reads it. Swapped,
    // each step would see the picture of the frame before.
    world.Frame(0.02f);
    controller.ManualFixedUpdate();
  }
};

void ExpectVector(Vector3 got, Vector3 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-6f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-6f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-6f) << what;
}

TEST(InputController, PressHoldMoveAndReleaseOfOneFinger) {
  // With frames of 0.02 s the events at 0.01, 0.05 and 0.07 fall into the first, third and fourth
  // frames, so the second step sees a finger held still.
  ScriptedInput input(R"({"t": 0.01, "phase": "began", "x": 100, "y": 200}
{"t": 0.05, "phase": "moved", "x": 100, "y": 100}
{"t": 0.07, "phase": "ended", "x": 100, "y": 50})");
  InputController& c = input.controller;
  ExpectVector(c.NormalizedInputPosition(), {0.5f, 0.5f, 0.5f}, "before any step");
  // Before the first step even the up flag is false, as no sample has been taken.
  EXPECT_EQ(Flags(c), "-----");

  struct Step {
    const char* flags;
    Vector3 delta, direction;
    float forward, right;
  };
  const Step steps[] = {
      {"PD---", {0, 0, 0}, {0, 0, 0}, 0, 0},       // began
      {"-DM--", {0, 0, 0}, {0, 0, 0}, 1, 1},       // held still: a zero direction counts as +
      {"-DM--", {0, -100, 0}, {0, -1, 0}, -1, 1},  // moved down
      {"-DM--", {0, -50, 0}, {0, -1, 0}, -1, 1},   // ended: still down in this step
      {"---RU", {0, 0, 0}, {0, 0, 0}, 0, 0},       // released one step later
      {"----U", {0, 0, 0}, {0, 0, 0}, 0, 0},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    const std::string at = "step " + std::to_string(i);
    input.Step();
    EXPECT_EQ(Flags(c), s.flags) << at;
    ExpectVector(c.DeltaInputPosition(), s.delta, at);
    ExpectVector(c.Direction(), s.direction, at);
    EXPECT_EQ(c.InputForwardAxis(), s.forward) << at;
    EXPECT_EQ(c.InputRightAxis(), s.right) << at;
    // 100 of 1000 and 200 of 2000 both normalise to 0.1, and 0.1 * 2 - 1 gives -0.8 from the
    // centre.
    if (i == 0) {
      ExpectVector(c.PressedPosition(), {100, 200, 0}, at);
      ExpectVector(c.NormalizedInputPosition(), {0.1f, 0.1f, 0}, at);
      ExpectVector(c.NormalizedCentroidInputPosition(), {-0.8f, -0.8f, 0}, at);
    }
    // The finger went from y = 200 to y = 100, and -100 over a height of 2000 is -0.05. The press
    // was also at 200, so the distance from the press equals the delta in this step; one step
    // later it would be -150 against a delta of -50.
    if (i == 2) {
      ExpectVector(c.DeltaInputPositionNormalizedScreen(), {0, -0.05f, 0}, at);
      ExpectVector(c.DiffPressedInputPosition(), {0, -100, 0}, at);
      ExpectVector(c.BeforeInputPosition(), {100, 200, 0}, at);
    }
  }
  // Unlike the other drag vectors, this one is not cleared when the finger is up.
  ExpectVector(c.DeltaDirection(), {0, -1, 0}, "the delta direction outlives the drag");
  ExpectVector(c.InputPosition(), {100, 50, 0}, "a lifted finger leaves the position");
}

TEST(InputController, TheFirstStepWithNothingDownIsUpWithoutARelease) {
  ScriptedInput input("");
  input.Step();
  EXPECT_EQ(Flags(input.controller), "----U");
  // The second step has an earlier up step to compare with, so it reports no release either.
  input.Step();
  EXPECT_EQ(Flags(input.controller), "----U");
}

TEST(InputController, HandMadePictures) {
  struct Case {
    const char* name;
    PointerState state;
    const char* flags;
    Vector3 position;
  };
  PointerState twoFingers;
  twoFingers.isTouchSource = true;
  twoFingers.touchCount = 2;
  // Without a down position from the source, the press position falls back to the sampled one.
  twoFingers.touches[0] = {0, {10, 20}, TouchPhase::Began, std::nullopt};
  twoFingers.touches[1] = {1, {90, 90}, TouchPhase::Began, std::nullopt};
  // Copied after both touches are filled in, so the second finger is still in its began phase. It
  // must not take over from the canceled first one.
  PointerState canceled = twoFingers;
  canceled.touches[0].phase = TouchPhase::Canceled;
  PointerState mouseDown;
  mouseDown.mouseButton0.wentDown = true;
  mouseDown.mousePosition = {30, 40, 5};
  PointerState mouseUp;
  // The release flag stays off in this case because a fresh controller's first step does not
  // report one.
  mouseUp.mouseButton0.wentUp = true;
  mouseUp.mousePosition = {50, 60, 0};
  const Case cases[] = {
      {"only the first finger counts", twoFingers, "PD---", {10, 20, 0}},
      {"a canceled touch is up and keeps the position", canceled, "----U", {0, 0, 0}},
      {"mouse button 0 going down, z from the source", mouseDown, "PD---", {30, 40, 5}},
      {"the mouse coming up moves the position but stays up", mouseUp, "----U", {50, 60, 0}},
  };
  for (const Case& c : cases) {
    // The controller points into the case's own state, which outlives it within the loop body. A
    // new controller per case keeps the previous flags from leaking between cases.
    InputController controller(c.state);
    controller.ManualFixedUpdate();
    EXPECT_EQ(Flags(controller), c.flags) << c.name;
    ExpectVector(controller.InputPosition(), c.position, c.name);
  }
}

TEST(CameraToInputRaycaster, TryHitRayFindsWhatTheCameraSeesUnderThePoint) {
  World world;
  GameObject& eye = world.CreateGameObject("Camera");
  const Camera& camera = eye.AddComponent<Camera>();  // at the origin, looking along +z
  // Starts as a non-null pointer, so the check below proves that a miss clears it.
  Transform* hit = &eye.transform();
  EXPECT_FALSE(CameraToInputRaycaster::TryHitRay(world, camera, {270, 480, 0}, hit))
      << "no physics, nothing hit";
  EXPECT_EQ(hit, nullptr);

  world.Install(std::make_unique<PhysicsWorld>(world));
  GameObject& box = world.CreateGameObject("Box");
  box.transform().SetPosition({0, 0, 10});
  box.AddComponent<BoxCollider>();
  // The point is the middle of a 540 x 960 screen, so the ray runs along +z into the box. The
  // later point near the corner misses it and must clear the hit again.
  EXPECT_TRUE(CameraToInputRaycaster::TryHitRay(world, camera, {270, 480, 0}, hit));
  EXPECT_EQ(hit, &box.transform());
  EXPECT_FALSE(CameraToInputRaycaster::TryHitRay(world, camera, {10, 10, 0}, hit));
  EXPECT_EQ(hit, nullptr);
}

TEST(EventSystemsUtilities, IsHitGUIOverAnElementOnly) {
  World bare;
  EXPECT_FALSE(EventSystemsUtilities::IsHitGUI(bare, {270, 480, 0})) << "no UI, nothing hit";
  testing::UiWorld ui;
  // 200 x 100 pixels in the middle of the 540 x 960 screen.
  ui.Element("Buy", {0.5f, 0.5f}, {0, 0}, {400, 200}).gameObject().AddComponent<UiImage>();
  // The element covers x from 170 to 370 and y from 430 to 530, so the centre is inside and (100,
  // 100) is outside.
  EXPECT_TRUE(EventSystemsUtilities::IsHitGUI(ui.world, {270, 480, 0}));
  EXPECT_FALSE(EventSystemsUtilities::IsHitGUI(ui.world, {100, 100, 0}));
}

}  // namespace
}  // namespace lump
