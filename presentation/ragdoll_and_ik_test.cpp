/*
 * Runs the ragdoll and limb-pinning behaviours on small hand-written skeletons, with the physics
 * world installed. A test loads its scene as JSON, then either calls Initialize itself or lets a
 * fixed step start the behaviour, and checks bone poses, component state or log lines. The
 * skeletons have few bones and round offsets, so the expected world positions can be added up by
 * hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/animation/animation_types.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "presentation/humanoid_ik_controller.h"
#include "presentation/presentation_test_support.h"
#include "presentation/ragdoll_animation_blender.h"

namespace lump {
namespace {

using testing::Near;

class RagdollTest : public testing::PresentationTest {
 protected:
  // The physics world and both sets of types must be in place before LoadScene builds bodies and
  // animators. The sink must be listening by then too, since the limb test expects a message
  // logged during loading.
  RagdollTest() {
    world.Install(std::make_unique<PhysicsWorld>(world));
    RegisterPhysicsTypes(registry);
    RegisterAnimationTypes(registry);
    log = &static_cast<MemoryLogSink&>(world.Log().AddSink(std::make_unique<MemoryLogSink>()));
  }
  // A bone with a body and a capsule (`extra` adds components), and `children`.
  static std::string Bone(const std::string& name, const std::string& position,
                          const std::string& children = "", const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "position": )" + position + R"(, "components": [
      {"type": "Rigidbody"}, {"type": "CapsuleCollider", "radius": 0.1, "height": 0.5})" +
           extra + R"(], "children": [)" + children + "]}";
  }
  // Borrowed: the world's log owns the sink.
  MemoryLogSink* log;
};

TEST_F(RagdollTest, ControllerSwitchesBodiesCollidersAndAnimatorBothWays) {
  LoadScene(
      R"({"name": "Human", "components": [{"type": "Animator"},
      {"type": "RagdollController", "_animator": {"ref": "Human#Animator"},
       "_rootRigidbody": {"ref": "Human/Hips#Rigidbody"}}], "children": [)" +
      Bone("Hips", "[0, 1, 0]", Bone("Spine", "[0, 0.3, 0]") + ", " + Bone("Leg", "[0, -0.4, 0]")) +
      "]}");
  auto& ragdoll = Get<RagdollController>("Human");
  ragdoll.Initialize();
  // Hips, Spine and Leg carry one body each; Human itself has none.
  ASSERT_EQ(ragdoll.Rigidbodies().size(), 3u);
  EXPECT_EQ(ragdoll.Rigidbodies()[1]->gameObject().Name(), "Spine") << "depth first";
  EXPECT_EQ(ragdoll.RootRigidbody(), ragdoll.Rigidbodies()[0].Get());
  // Ends on true so that the bodies are left dynamic for the fall checked below; the false in the
  // middle shows that the switch can be undone.
  for (bool on : {true, false, true}) {
    ragdoll.EnabledRagdoll(on);
    int pairs = 0;
    ragdoll.EachExec([&](Rigidbody& body, Collider& collider) {
      EXPECT_EQ(body.IsKinematic(), !on);
      EXPECT_EQ(collider.IsTrigger(), !on);
      ++pairs;
    });
    EXPECT_EQ(pairs, 3);
    EXPECT_EQ(Get<Animator>("Human").Enabled(), !on);
  }
  // Forty steps are 5 s, ample for hips that start at 1 m to drop below 0.5 m.
  Steps(40);
  EXPECT_LT(Find("Human/Hips").transform().Position().y, 0.5f) << "a ragdoll falls";
}

TEST_F(RagdollTest, ControllerReportsBodiesWithoutTheirColliders) {
  LoadScene(R"({"name": "Odd", "components": [{"type": "RagdollController"}], "children": [
      {"name": "Loose", "components": [{"type": "Rigidbody"}]},
      {"name": "Hips", "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]}]})");
  auto& ragdoll = Get<RagdollController>("Odd");
  ragdoll.Initialize();
  EXPECT_TRUE(log->Contains("[RagdollController] Initialize - 2 bodies but 1 colliders on Odd"));
  // Pairing goes by index, so the one pair is Loose's body with the collider of Hips. That
  // collider therefore turns solid although the body beside it is left out.
  ragdoll.EnabledRagdoll(true);  // pairs what it has, never reads past the colliders
  EXPECT_FALSE(Get<BoxCollider>("Odd/Hips").IsTrigger());
}

TEST_F(RagdollTest, BlenderPlacesEachBoneBetweenRagdollAndAnimation) {
  // Three copies of a two-bone skeleton without bodies, so nothing moves
  // but the blend: the animated copy stands 4 m further along x, its arm
  // turned 90 degrees.
  auto copy = [](const std::string& name, float x, float armTurn) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
           R"(, 0, 0], "components": [{"type": "RagdollController"}], "children": [
        {"name": "Hips", "position": [0, 1, 0], "children": [
          {"name": "Arm", "position": [0.3, 0.4, 0], "rotation": [0, 0, )" +
           std::to_string(armTurn) + "]}]}]}";
  };
  LoadScene(copy("Visible", 0, 0) + ", " + copy("Ragdoll", 0, 0) + ", " + copy("Animated", 4, 90) +
            R"(, {"name": "Blender", "components": [{"type": "RagdollAnimationBlender",
      "_visibleMeshRagdollController": {"ref": "Visible#RagdollController"},
      "_visibleMeshBoneRoot": {"ref": "Visible/Hips"},
      "_targetRagdollController": {"ref": "Ragdoll#RagdollController"},
      "_targetRagdollBoneRoot": {"ref": "Ragdoll/Hips"},
      "_targetAnimatorRagdollController": {"ref": "Animated#RagdollController"},
      "_targetAnimationBoneRoot": {"ref": "Animated/Hips"}, "_blendRate": 0.25}]})");
  // The first step runs Start, and with it Init, so the bone pairs exist from here on.
  Steps(1);
  auto& blender = Get<RagdollAnimationBlender>("Blender");
  EXPECT_EQ(blender.SyncTargets().size(), 3u) << "the root twice, then every bone";
  EXPECT_TRUE(log->Contains("[RagdollAnimationBlender] Init - sync targets: 3"));
  Transform& arm = Find("Visible/Hips/Arm").transform();
  struct Case {
    float rate, expectedShare;
  };
  // Rates outside 0 to 1 are held to the nearest end, so -3 acts as 0 and 7 as 1. At 0.25 the
  // arm's world x is 0.3 + 4 * 0.25 = 1.3 and its turn is 22.5 degrees.
  for (Case c : {Case{0.25f, 0.25f}, Case{0, 0}, Case{1, 1}, Case{-3, 0}, Case{7, 1}}) {
    blender.SetBlendRate(c.rate);
    Steps(1);
    EXPECT_TRUE(Near(arm.Position(), Vector3{0.3f, 1.4f, 0} + Vector3{4, 0, 0} * c.expectedShare))
        << c.rate;
    EXPECT_NEAR(arm.EulerAngles().z, 90 * c.expectedShare, 1e-2f) << c.rate;
  }
}

TEST_F(RagdollTest, IKPinsListedLimbsAndReportsAShortList) {
  LoadScene(R"({"name": "Target", "position": [0.4, 0.1, 0.5], "rotation": [0, 30, 0]},
    {"name": "Human", "components": [
      {"type": "Animator", "leftFoot": {"ref": "Human/UpperLeg/LowerLeg/Foot"}},
      {"type": "HumanoidIKController", "_ikControlInfos": [
        {"AvatorIKGoal": "LeftFoot", "IKGoalTarget": {"ref": "Target"},
         "PositionWeight": 0.75, "RotationWeight": 0.5},
        {"AvatorIKGoal": "RightHand", "PositionWeight": 1}]}],
     "children": [{"name": "UpperLeg", "position": [0.1, 0.9, 0], "children": [
       {"name": "LowerLeg", "position": [0, -0.42, 0], "children": [
         {"name": "Foot", "position": [0, -0.42, 0]}]}]}]})");
  // Logged while the scene loads, before any step, because it lists two limbs of the four.
  EXPECT_TRUE(log->Contains("[HumanoidIKController] OnValidate - should be array size 4"));
  auto& ik = Get<HumanoidIKController>("Human");
  ASSERT_EQ(ik.IKControlInfos().size(), 4u);
  // The two limbs the scene left out fill the slots after its own two.
  EXPECT_EQ(ik.IKControlInfos()[2].AvatorIKGoal, AvatarIKGoal::RightFoot);
  EXPECT_EQ(ik.IKControlInfos()[3].AvatorIKGoal, AvatarIKGoal::LeftHand) << "the unlisted limbs";
  EXPECT_EQ(ik.IKControlInfos()[3].IKGoalTarget.Get(), nullptr);

  Steps(1);
  auto& animator = Get<Animator>("Human");
  EXPECT_EQ(animator.GetIKPositionWeight(AvatarIKGoal::LeftFoot), 0.75f);
  EXPECT_EQ(animator.GetIKRotationWeight(AvatarIKGoal::LeftFoot), 0.5f);
  EXPECT_TRUE(Near(animator.GetIKPosition(AvatarIKGoal::LeftFoot), {0.4f, 0.1f, 0.5f}));
  // The scene asks for a weight of 1 here, but the entry names no target.
  EXPECT_EQ(animator.GetIKPositionWeight(AvatarIKGoal::RightHand), 0)
      << "without a target the limb is left to the animation";
  // The foot starts at (0.1, 0.06, 0), about 0.58 m from the target. The leg's 0.84 m cannot span
  // the 0.99 m from hip to target, and the weight is only 0.75, so the check allows a remainder
  // instead of demanding contact.
  EXPECT_LT(Vector3::Distance(Find("Human/UpperLeg/LowerLeg/Foot").transform().Position(),
                              {0.4f, 0.1f, 0.5f}),
            0.25f)
      << "the foot moved most of the way";
}

}  // namespace
}  // namespace lump
