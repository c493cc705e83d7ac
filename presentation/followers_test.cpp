/*
 * Checks the behaviours that follow, copy or turn transforms, each in a small scene written as
 * JSON. A test loads its scene, advances it by whole fixed steps and compares the resulting poses
 * with values worked out by hand. Objects are looked up by name, and by path for children of the
 * canvas. Steps build on one another within a test, so adding or removing one shifts the later
 * expected values.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "presentation/auto_rotation.h"
#include "presentation/look_at_camera.h"
#include "presentation/presentation_test_support.h"
#include "presentation/random_rotation_awaken.h"
#include "presentation/sync_transform.h"
#include "presentation/transform_chaser.h"
#include "presentation/transform_synchronization.h"
#include "presentation/ui_relative_transform.h"
#include "presentation/virtual_camera_controller.h"

namespace lump {
namespace {

using testing::Near;
using FollowersTest = testing::PresentationTest;

// Follows three chasers of one target through single steps, then takes the half-speed one through
// pause, sync and stop.
TEST_F(FollowersTest, ChaserSmoothsLocksAndOffsets) {
  // Three chasers of one target: a multiplier of 1 lands on target + offset,
  // 0 never moves, 0.5 halves the way each step; Y is locked on the last.
  LoadScene(R"({"name": "Lump", "position": [8, 4, -8]},
    {"name": "Exact", "components": [{"type": "TransformChaser",
      "_currentTargetTransform": {"ref": "Lump"}, "_chasePositionMultiplier": 1,
      "_positionOffset": [0, 2, 0]}]},
    {"name": "Still", "position": [1, 1, 1], "components": [{"type": "TransformChaser",
      "_currentTargetTransform": {"ref": "Lump"}, "_chasePositionMultiplier": 0}]},
    {"name": "Half", "components": [{"type": "TransformChaser",
      "_currentTargetTransform": {"ref": "Lump"}, "_chasePositionMultiplier": 0.5,
      "_lockPositionY": true, "_positionOffset": [0, 0.5, 0]}]})");
  Steps(1);
  // The full multiplier covers the whole distance in one step: target (8, 4, -8) plus offset (0,
  // 2, 0).
  EXPECT_TRUE(Near(Find("Exact").transform().Position(), {8, 6, -8}));
  EXPECT_TRUE(Near(Find("Still").transform().Position(), {1, 1, 1}));
  // X goes half way from 0 to 8 and Z half way from 0 to -8. The locked Y ignores the target's
  // height of 4 and shows just the offset, 0.5.
  EXPECT_TRUE(Near(Find("Half").transform().Position(), {4, 0.5f, -4}));
  Steps(1);
  // Half of the remaining distance again: 4 + (8 - 4) / 2 = 6.
  EXPECT_TRUE(Near(Find("Half").transform().Position(), {6, 0.5f, -6}));
  // Only the height changes, which separates the locked chaser from the unlocked one.
  Find("Lump").transform().SetPosition({8, 100, -8});
  Steps(1);
  EXPECT_FLOAT_EQ(Find("Half").transform().Position().y, 0.5f) << "whatever the target's height";
  EXPECT_TRUE(Near(Find("Exact").transform().Position(), {8, 102, -8}));

  auto& half = Get<TransformChaser>("Half");
  // The last step took it to X 7 and Z -7, still one unit short on each axis and far below the
  // target's new height.
  EXPECT_FALSE(half.IsSufficientNearest());
  half.PauseChase();
  Steps(2);
  // Two steps while paused leave it where the third step put it.
  EXPECT_TRUE(Near(Find("Half").transform().Position(), {7, 0.5f, -7}));
  half.Sync();
  // Sync jumps the whole way at once, even while paused, and applies the offset to the locked axis
  // too: 100 + 0.5.
  EXPECT_TRUE(Near(Find("Half").transform().Position(), {8, 100.5f, -8}))
      << "Sync ignores the locks";
  EXPECT_TRUE(half.IsSufficientNearest());
  half.StopChase();
  EXPECT_FALSE(half.IsSufficientNearest()) << "no target";
  half.Sync();  // without a target: nothing to sync to
  EXPECT_TRUE(Near(Find("Half").transform().Position(), {8, 100.5f, -8}));
}

// Covers both the copiers, which differ in when they first act, and the rotators, one of which is
// random within known bounds.
TEST_F(FollowersTest, CopiersAndRotators) {
  LoadScene(R"({"name": "Target", "position": [1, 2, 3], "rotation": [0, 90, 0]},
    {"name": "Synced", "components": [{"type": "TransformSynchronization",
      "_targetTransform": {"ref": "Target"}}]},
    {"name": "Copy", "components": [{"type": "SyncTransform", "_targetTransform": {"ref": "Target"}}]},
    {"name": "Spinner", "rotation": [90, 0, 0], "components": [{"type": "AutoRotation",
      "_deltaRotationDegree": [0, 1, 0]}]},
    {"name": "Random", "rotation": [0, 45, 0], "components": [{"type": "RandomRotationAwaken",
      "_targetTransform": {"ref": "Random"}, "_rangeMinXDegree": 10, "_rangeMaxXDegree": 20,
      "_rangeMinZDegree": 30, "_rangeMaxZDegree": 30, "_constraintY": true}]})");
  // Checked before any step has run, so only work done while loading can have moved it.
  EXPECT_TRUE(Near(Find("Synced").transform().Position(), {1, 2, 3})) << "at creation already";
  EXPECT_EQ(Find("Copy").transform().Position(), Vector3{}) << "from its first step";
  Vector3 e = Find("Random").transform().EulerAngles();
  // X is random, so only its range can be checked; the small margin allows for the conversion to a
  // quaternion and back.
  EXPECT_GE(e.x, 10 - 1e-3f);
  EXPECT_LE(e.x, 20 + 1e-3f);
  EXPECT_NEAR(e.y, 45, 1e-3f) << "a constrained axis keeps its angle";
  // Minimum and maximum are both 30, which makes the random draw a known value.
  EXPECT_NEAR(e.z, 30, 1e-3f);

  Steps(10);
  EXPECT_TRUE(Near(Find("Copy").transform().Position(), {1, 2, 3}));
  EXPECT_LT(Quaternion::Angle(Find("Copy").transform().Rotation(), Quaternion::Euler(0, 90, 0)),
            1e-2f);
  // Ten steps of one degree about its own up axis, not the world's.
  Quaternion expected = Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 10, 0);
  // The order of the product matters: with the starting tilt on the left, the ten degrees turn
  // about the tilted axis. Swapped, they would turn about the world's up axis.
  EXPECT_LT(Quaternion::Angle(Find("Spinner").transform().Rotation(), expected), 1e-2f);
}

// Badge sets no percentages and is expected at the centre, so it also checks the defaults; Corner
// sets both.
TEST_F(FollowersTest, LabelsTurnWithTheCameraAndUiStaysAtItsScreenFraction) {
  LoadScene(R"({"name": "Camera", "tag": "MainCamera", "rotation": [40, 10, 0],
                "components": [{"type": "Camera"}]},
    {"name": "Label", "components": [{"type": "LookAtCamera"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Badge", "components": [{"type": "RectTransform"},
        {"type": "UIRelativeTransform", "_rectTransform": {"ref": "Canvas/Badge#RectTransform"}}]},
      {"name": "Corner", "components": [{"type": "RectTransform"},
        {"type": "UIRelativeTransform", "_rectTransform": {"ref": "Canvas/Corner#RectTransform"},
         "_posLeftPercentage": 0.25, "_posTopPercentage": 0.75}]}]})");
  // The first two sizes share one aspect ratio and the third is wider than it is high, so both
  // scaling and a change of shape are covered. At 800 by 600 Corner belongs at (200, 450).
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}, std::pair{800, 600}}) {
    world.Render().SetScreenSize(w, h);
    Steps(1);
    Vector2 badge = Get<RectTransform>("Canvas/Badge").Position();
    Vector2 corner = Get<RectTransform>("Canvas/Corner").Position();
    EXPECT_NEAR(badge.x, w / 2.0f, 1e-2f);
    EXPECT_NEAR(badge.y, h / 2.0f, 1e-2f);
    EXPECT_NEAR(corner.x, w * 0.25f, 1e-2f);
    EXPECT_NEAR(corner.y, h * 0.75f, 1e-2f);
  }
  // The label has no rotation of its own in the scene, so this one can only come from the camera.
  EXPECT_LT(Quaternion::Angle(Find("Label").transform().Rotation(), Quaternion::Euler(40, 10, 0)),
            1e-2f);
}

// The camera is given the proxies Follow and Aim rather than the lump itself, and each proxy
// closes in on the lump at its own rate.
TEST_F(FollowersTest, VirtualCameraFollowsSmoothedProxies) {
  LoadScene(R"({"name": "Lump", "position": [0, 0, 10]},
    {"name": "Goal", "position": [20, 0, 0]},
    {"name": "Follow"}, {"name": "Aim"},
    {"name": "Rig", "components": [{"type": "VirtualCamera"},
      {"type": "VirtualCameraController", "_virtualCamera": {"ref": "Rig#VirtualCamera"},
       "_followTarget": {"ref": "Lump"}, "_lookAtTarget": {"ref": "Lump"},
       "_realFollowTarget": {"ref": "Follow"}, "_realLookAtTarget": {"ref": "Aim"},
       "_followChaserDeltaMultiplier": 0.5, "_lookAtChaserDeltaMultiplier": 0.25}]})");
  auto& rig = Get<VirtualCamera>("Rig");
  EXPECT_EQ(rig.GetFollow(), &Find("Follow").transform());
  EXPECT_EQ(rig.GetLookAt(), &Find("Aim").transform());
  // No step has run yet, so the proxies were placed while loading rather than smoothed in from the
  // origin.
  EXPECT_TRUE(Near(Find("Follow").transform().Position(), {0, 0, 10}))
      << "proxies start on their targets";
  Find("Lump").transform().SetPosition({0, 0, 18});
  Steps(1);
  // The lump moved 8 units: Follow covers half, 10 + 4 = 14, and Aim a quarter, 10 + 2 = 12.
  EXPECT_TRUE(Near(Find("Follow").transform().Position(), {0, 0, 14}));
  EXPECT_TRUE(Near(Find("Aim").transform().Position(), {0, 0, 12}));
  Get<VirtualCameraController>("Rig").Stop(&Find("Goal").transform());
  Steps(1);
  // Stop made Goal the follow target, and the smoothing goes on: half way from (0, 0, 14) to (20,
  // 0, 0).
  EXPECT_TRUE(Near(Find("Follow").transform().Position(), {10, 0, 7}));
}

}  // namespace
}  // namespace lump
