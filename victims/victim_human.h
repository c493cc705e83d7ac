#pragma once
// A walking human of the crowd: the victim side of the four behaviours on
// the human template (with its AI controller, its movement and its animated
// mesh). It feels danger while the lump is within a distance that grows
// with the lump's size.

#include "victims/character_movement.h"
#include "victims/victim_base.h"
#include "victims/victim_human_ai_controller.h"

namespace lump {

class VictimHuman final : public VictimBase {
  LUMP_COMPONENT(VictimHuman)

 public:
  // The human on `obj`, only when `obj` carries the tag "VictimHuman".
  static bool TryGetComponent(const GameObject& obj, VictimHuman*& victimHuman);

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate() override;

  Vector3 WorldPosition() const override;
  void Freeze() override;

  lump::CharacterMovement* CharacterMovement() const { return _characterMovement.Get(); }
  lump::GPUAnimationController* GPUAnimationController() const {
    return _gpuAnimationController.Get();
  }
  VictimHumanAIController* AIController() const { return _victimHumanAIController.Get(); }

 protected:
  void OnWillKill() override;

 private:
  Ref<VictimHumanAIController> _victimHumanAIController;
  Ref<lump::GPUAnimationController> _gpuAnimationController;
  Ref<lump::CharacterMovement> _characterMovement;
  float _feelingDangerDistance = 5;
};

}  // namespace lump
