/*
 * Swings a dynamic limb from a kinematic one and checks that the joint holds its anchor, keeps its
 * limits and acts only while it has something to hold. The fixture builds both objects and pushes
 * the lower one; the tests then step the world and measure.
 */
#include "platform/physics/character_joint.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/physics_test_support.h"

namespace lump {
namespace {

// A kinematic upper arm at 5 m and a dynamic forearm hanging from its lower
// end by a joint at the forearm's top.
class CharacterJointTest : public PhysicsTest {
 protected:
  CharacterJointTest() {
    upper.AddComponent<Rigidbody>().SetIsKinematic(true);
    upper.AddComponent<CapsuleCollider>().SetRadius(0.1f);
    auto& body = lower.AddComponent<Rigidbody>();
    lower.AddComponent<CapsuleCollider>().SetRadius(0.1f);
    joint.SetConnectedBody(upper.GetComponent<Rigidbody>());
    joint.SetAnchor({0, 1, 0});
    body.SetVelocity({4, 0, 1});
  }
  // The forearm's top, which the joint holds at the upper arm's lower end.
  Vector3 Top() { return lower.transform().TransformPoint({0, 1, 0}); }
  // The upper arm stays upright, so the angle to world up is the swing.
  float SwingDegrees() { return Vector3::Angle(lower.transform().Up(), Vector3::Up()); }

  GameObject& upper = Object("Upper", {0, 6, 0});
  GameObject& lower = Object("Lower", {0, 4, 0});
  CharacterJoint& joint = lower.AddComponent<CharacterJoint>();
};

TEST_F(CharacterJointTest, HoldsTheLimbAtItsAnchorWithinItsSwing) {
  for (float swing : {20.0f, 60.0f}) {
    SCOPED_TRACE(swing);
    // Also takes the rest anew, from the upright pose.
    joint.SetLimits(swing, 10);
    float largest = 0;
    for (int i = 0; i < 100; ++i) {
      Step();
      largest = std::max(largest, SwingDegrees());
      // The lower object starts at y = 4 with its anchor 1 above, hence 5.
      EXPECT_LT(Vector3::Distance(Top(), {0, 5, 0}), 0.08f);
    }
    EXPECT_TRUE(joint.IsActing());
    EXPECT_GT(largest, swing * 0.5f) << "the push swings it";
    // For a limit of 20 the largest swing must lie between 10 and 28 degrees.
    EXPECT_LT(largest, swing + 8) << "the limit holds";
    // Back to the start before the next limit is set; otherwise its rest would be taken from the
    // swung pose.
    lower.transform().SetPositionAndRotation({0, 4, 0}, Quaternion::Identity());
    lower.GetComponent<Rigidbody>()->SetVelocity({4, 0, 1});
  }
}

TEST_F(CharacterJointTest, WaitsBetweenKinematicBodiesAndLetsGoOfADestroyedBody) {
  lower.GetComponent<Rigidbody>()->SetIsKinematic(true);
  Step(2);
  EXPECT_FALSE(joint.IsActing());
  lower.GetComponent<Rigidbody>()->SetIsKinematic(false);
  Step(10);
  EXPECT_TRUE(joint.IsActing());
  world.Destroy(upper);
  Step(50);
  EXPECT_FALSE(joint.IsActing());
  EXPECT_LT(lower.transform().Position().y, 0) << "falls free";
}

}  // namespace
}  // namespace lump
