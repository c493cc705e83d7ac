/*
 * Connects a human's shared victim logic to its AI controller. Each fixed step it measures the
 * distance to the lump and reports danger or release; catching and killing are passed on as well.
 * Without a controller the human still grows and dies, but does not react.
 */
#include "victims/victim_human.h"

#include "foundation/scene_tags.h"

namespace lump {

bool VictimHuman::TryGetComponent(const GameObject& obj, VictimHuman*& victimHuman) {
  victimHuman = obj.CompareTag(SceneTags::kVictimHuman) ? obj.GetComponent<VictimHuman>() : nullptr;
  return victimHuman != nullptr;
}

void VictimHuman::Reflect(FieldVisitor& v) {
  VictimBase::Reflect(v);
  v("_victimHumanAIController", _victimHumanAIController);
  v("_gpuAnimationController", _gpuAnimationController);
  v("_characterMovement", _characterMovement);
  v("_feelingDangerDistance", _feelingDangerDistance);
}

void VictimHuman::Awake() {
  ManualAwake(lump::VictimType::Human);
  if (VictimHumanAIController* controller = _victimHumanAIController.Get())
    controller->Initialize(*this);
}

void VictimHuman::FixedUpdate() {
  BaseFixedUpdate();
  PlayerBase* player = Player();
  VictimHumanAIController* controller = _victimHumanAIController.Get();
  if (!player || !controller) return;
  const float dist = Vector3::Distance(player->WorldPosition(), WorldPosition());
  // The distance scales with the lump: 5 at a scale of 2 gives 10.
  const float dangerDistance = _feelingDangerDistance * player->CurrentScale().x;
  if (dist < dangerDistance)
    controller->OnFeelDanger(*player);
  else
    controller->OnReleaseDanger(*player);
}

Vector3 VictimHuman::WorldPosition() const {
  return Body()->Position();
}

void VictimHuman::Freeze() {
  MarkCaught();
  // A human already due to die has been hidden, and freezing would show its baked mesh again.
  if (!WillKill())
    if (VictimHumanAIController* controller = _victimHumanAIController.Get())
      controller->OnFreeze();
}

void VictimHuman::OnWillKill() {
  if (VictimHumanAIController* controller = _victimHumanAIController.Get()) controller->WillKill();
}

}  // namespace lump
