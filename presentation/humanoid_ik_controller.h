#pragma once
// Pins up to four limbs of a humanoid animator to target objects: in each
// IK pass of the animator on its object, every entry with a target sets its
// limb's goal to the target's world position and rotation with the entry's
// weights. An entry without a target leaves its limb to the animation.

#include <array>
#include <vector>

#include "platform/animation/animator.h"

namespace lump {

class HumanoidIKController final : public Behaviour {
  LUMP_COMPONENT(HumanoidIKController)

 public:
  static constexpr int IK_CONTROL_INFOS_SIZE = 4;

  struct IKControlInfo {
    IKControlInfo() = default;
    IKControlInfo(AvatarIKGoal goal, float positionWeight, float rotationWeight)
        : AvatorIKGoal(goal), PositionWeight(positionWeight), RotationWeight(rotationWeight) {}
    AvatarIKGoal AvatorIKGoal = AvatarIKGoal::LeftFoot;
    Ref<Transform> IKGoalTarget;
    float PositionWeight = 1;
    float RotationWeight = 1;
    void Reflect(FieldVisitor& v) {
      v("AvatorIKGoal", AvatorIKGoal);
      v("IKGoalTarget", IKGoalTarget);
      v("PositionWeight", PositionWeight);
      v("RotationWeight", RotationWeight);
    }
  };

  // After the fields are set (scene load): a list that does not hold one
  // entry per limb is reported and made up to four, the missing limbs
  // without targets.
  void OnValidate();
  void Awake() override;

  const std::vector<IKControlInfo>& IKControlInfos() const { return _ikControlInfos; }

  void Reflect(FieldVisitor& v) override { v("_ikControlInfos", _ikControlInfos); }

 private:
  void OnAnimatorIK(int layer);

  std::vector<IKControlInfo> _ikControlInfos{{AvatarIKGoal::LeftFoot, 1, 1},
                                             {AvatarIKGoal::RightFoot, 1, 1},
                                             {AvatarIKGoal::LeftHand, 1, 1},
                                             {AvatarIKGoal::RightHand, 1, 1}};
  Ref<Animator> _animator;
  Subscription _onAnimatorIK;
};

}  // namespace lump
