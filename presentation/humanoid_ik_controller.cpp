/*
 * Brings the limb list to four entries, then copies each target's pose to the animator whenever it
 * raises an IK pass. Awake checks the list before subscribing, so passes work on the adjusted
 * list. The animator is looked up once, on the same object; without one nothing is subscribed.
 */
#include "presentation/humanoid_ik_controller.h"

#include "platform/core/world.h"

namespace lump {

void HumanoidIKController::OnValidate() {
  if (_ikControlInfos.size() == IK_CONTROL_INFOS_SIZE) return;
  world().Log().Warning("[HumanoidIKController] OnValidate - should be array size 4");
  // The limbs still unlisted, in goal order, take the new places.
  std::vector<IKControlInfo> infos(
      _ikControlInfos.begin(),
      _ikControlInfos.begin() + std::min<size_t>(_ikControlInfos.size(), IK_CONTROL_INFOS_SIZE));
  // Entries for goals 2 and 0, for example, become 2, 0, 1, 3.
  for (int g = 0; g < IK_CONTROL_INFOS_SIZE && infos.size() < IK_CONTROL_INFOS_SIZE; ++g) {
    auto goal = static_cast<AvatarIKGoal>(g);
    bool listed = false;
    for (const IKControlInfo& info : infos) listed = listed || info.AvatorIKGoal == goal;
    if (!listed) infos.emplace_back(goal, 1, 1);
  }
  _ikControlInfos = std::move(infos);
}

void HumanoidIKController::Awake() {
  OnValidate();
  _animator = gameObject().GetComponent<Animator>();
  if (Animator* animator = _animator.Get())
    _onAnimatorIK = animator->OnAnimatorIK.Subscribe([this](int layer) { OnAnimatorIK(layer); });
}

void HumanoidIKController::OnAnimatorIK(int) {
  Animator* animator = _animator.Get();
  if (!animator) return;
  for (const IKControlInfo& info : _ikControlInfos) {
    Transform* target = info.IKGoalTarget.Get();
    // Skipped before the weights are written, so an entry without a target changes nothing on the
    // animator.
    if (!target) continue;
    animator->SetIKPositionWeight(info.AvatorIKGoal, info.PositionWeight);
    animator->SetIKRotationWeight(info.AvatorIKGoal, info.RotationWeight);
    animator->SetIKPosition(info.AvatorIKGoal, target->Position());
    animator->SetIKRotation(info.AvatorIKGoal, target->Rotation());
  }
}

}  // namespace lump
