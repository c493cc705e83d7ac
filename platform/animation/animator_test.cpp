/*
 * Tests playback and IK on a three-bone leg built from a Skeleton. The fixture gives the animator
 * two clips, one that swings the hip and one that holds the knee bent, and makes the foot a goal
 * bone. Tests then call Evaluate directly or run world frames, and read the bones.
 */
#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include "platform/animation/skeleton.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace lump {
namespace {

// A leg: hip at the origin, knee 1 below, foot 1 below that, slightly bent
// forward so the knee knows which way to bend.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    _log = &static_cast<MemoryLogSink&>(_world.Log().AddSink(std::make_unique<MemoryLogSink>()));
    _skeleton.AddBone({"Hip", -1, {0, 0, 0}});
    _skeleton.AddBone({"Knee", 0, {0, -1, 0}, Quaternion::Euler(-10, 0, 0)});
    _skeleton.AddBone({"Foot", 1, {0, -1, 0}});
    GameObject& root = _world.CreateGameObject("Character");
    _bones = _skeleton.CreateBones(_world, root.transform());
    _animator = &root.AddComponent<Animator>();
    auto swing = std::make_shared<AnimationClip>();
    swing->name = "Swing";
    swing->length = 1;
    swing->tracks.push_back({"Hip", {}, {{0, 0, 0, 0}, {1, 40, 0, 0}}, {}});
    auto hold = std::make_shared<AnimationClip>();
    hold->name = "Hold";
    // A single key holds its value at any time, so this clip is a still pose.
    hold->tracks.push_back({"Knee", {}, {{0, -60, 0, 0}}, {}});
    _animator->SetClips({swing, hold});
    // The foot's parent and grandparent, knee and hip, become the limb that is solved.
    _animator->SetGoalBone(AvatarIKGoal::LeftFoot, _bones[2]);
  }

  float HipPitch() const { return _bones[0]->LocalEulerAngles().x; }

  World _world;
  MemoryLogSink* _log;
  Skeleton _skeleton;
  std::vector<Transform*> _bones;
  Animator* _animator;
};

TEST_F(AnimatorTest, PlaysAtItsSpeedFromAnyNormalisedTime) {
  // The hip turns 0 to 40 degrees in one second, so a quarter of the way gives 10, and 0.45 later
  // gives 18.
  ASSERT_TRUE(_animator->Play("Swing", 0, 0.25f));
  _animator->Evaluate();
  EXPECT_NEAR(HipPitch(), 10, 0.01f);
  _animator->SetSpeed(2);
  _world.Frame(0.1f);  // 0.25 + 0.1 * 2
  EXPECT_NEAR(_animator->NormalizedTime(), 0.45f, 1e-5f);
  EXPECT_NEAR(HipPitch(), 18, 0.01f);
  _animator->SetSpeed(0);
  _world.Frame(0.1f);
  EXPECT_NEAR(HipPitch(), 18, 0.01f);

  // Names are matched by case, and a failed Play leaves the current clip running.
  EXPECT_FALSE(_animator->Play("swing"));
  EXPECT_TRUE(_log->Contains("[Animator] no clip named 'swing' on Character"));
  EXPECT_EQ(_animator->CurrentClip()->name, "Swing");

  _animator->SetEnabled(false);  // a ragdoll's bones are left alone
  _animator->SetSpeed(1);
  // A running animator would put the hip back to rest and then apply its pitch key, so the roll of
  // 70 would be lost.
  _bones[0]->SetLocalRotation(Quaternion::Euler(0, 0, 70));
  _world.Frame(0.1f);
  EXPECT_NEAR(_bones[0]->LocalEulerAngles().z, 70, 0.01f);
}

TEST_F(AnimatorTest, FootGoalsPullTheFootToTheTargetByTheirWeight) {
  _animator->Play("Hold");
  // The comma evaluates the pose first and reads the foot after it. The listener is added later,
  // so this evaluation is not counted.
  Vector3 animated = (_animator->Evaluate(), _bones[2]->Position());
  int raised = 0;
  _animator->OnAnimatorIK.Add([&](int layer) {
    EXPECT_EQ(layer, 0);
    ++raised;
  });
  // Two bones of length 1 reach 2 units. The first target is about 1.62 away and can be met; the
  // one at 6 leaves the leg straight at 2. The last case follows a solve, and since Hold does not
  // key the hip, only undoing that solve brings the foot back to the animated place.
  struct Case {
    Vector3 target;
    float weight;
    Vector3 expected;
  } cases[] = {
      {{0, -1.5f, 0.6f}, 1, {0, -1.5f, 0.6f}},  // within reach
      {{0, -1.2f, -0.8f}, 1, {0, -1.2f, -0.8f}},
      {{0, -6, 0}, 1, {0, -2, 0}},      // out of reach: stretched towards it
      {{0, -1.5f, 0.6f}, 0, animated},  // no weight: the animation
  };
  for (const Case& c : cases) {
    _animator->SetIKPosition(AvatarIKGoal::LeftFoot, c.target);
    _animator->SetIKPositionWeight(AvatarIKGoal::LeftFoot, c.weight);
    _animator->Evaluate();
    Vector3 foot = _bones[2]->Position();
    EXPECT_NEAR((foot - c.expected).Magnitude(), 0, 2e-3f)
        << c.target.y << "," << c.target.z << " -> " << foot.y << "," << foot.z;
    // The limb keeps its lengths.
    EXPECT_NEAR((_bones[1]->Position() - _bones[0]->Position()).Magnitude(), 1, 1e-4f);
    EXPECT_NEAR((foot - _bones[1]->Position()).Magnitude(), 1, 1e-4f);
  }
  // One call for each of the four cases.
  EXPECT_EQ(raised, 4);
  // Half the weight lands between the animated and the solved pose.
  _animator->SetIKPosition(AvatarIKGoal::LeftFoot, {0, -1.5f, 0.6f});
  _animator->SetIKPositionWeight(AvatarIKGoal::LeftFoot, 0.5f);
  _animator->Evaluate();
  Vector3 half = _bones[2]->Position();
  // Both distances must be clear of zero: half a weight neither leaves the foot alone nor takes it
  // all the way.
  EXPECT_GT((half - animated).Magnitude(), 0.05f);
  EXPECT_GT((half - Vector3{0, -1.5f, 0.6f}).Magnitude(), 0.05f);
}

}  // namespace
}  // namespace lump
