/*
 * Runs the shared life of a victim on the fixed step. A subclass calls ManualAwake once to find
 * the player and start the growth timer, then BaseFixedUpdate on every step to advance that timer
 * and carry out a pending kill.
 */
#include "victims/victim_base.h"

#include "foundation/find_tagged.h"
#include "foundation/scene_tags.h"
#include "platform/core/world.h"

namespace lump {

void VictimBase::Reflect(FieldVisitor& v) {
  v("_incomeWeightMultiplier", _incomeWeightMultiplier);
  v("_forceCanCatch", _forceCanCatch);
  v.Required("_rigidbody", _rigidbody);
  v.Required("_collider", _collider);
  v("_killRandomIntervalMax", _killRandomIntervalMax);
  v("_spawnScaleAnimationCurve", _spawnScaleAnimationCurve);
  v("_canKill", _canKill);
}

void VictimBase::ManualAwake(lump::VictimType victimType) {
  if (PlayerBase* player = FindTagged<PlayerBase>(world(), SceneTags::kPlayer)) _player = player;
  _victimType = victimType;
  // Only x is kept and later written to all three axes, so the growth makes the scale uniform.
  _initialScale = transform().LocalScale().x;
  const auto& keys = _spawnScaleAnimationCurve.Keys();
  _spawnScaleTimer.emplace(world().Time(), keys.empty() ? 0.0f : keys.back().time);
  _spawnScaleTimer->OnUpdate.Add([this](float rate) {
    // Once caught, the subclass keeps the victim's scale, and the growth must not overwrite it.
    if (_isCaught) return;
    const float s = _spawnScaleAnimationCurve.Evaluate(rate) * _initialScale;
    transform().SetLocalScale({s, s, s});
  });
  _spawnScaleTimer->Start();
}

void VictimBase::BaseFixedUpdate() {
  if (WillKill() && world().Time().FixedTime() - _willKillStartTime > _willKillInterval) KillSelf();
  if (_spawnScaleTimer) _spawnScaleTimer->ManualFixedUpdate();
}

void VictimBase::KillSelf() {
  world().Destroy(gameObject());
}

bool VictimBase::CanCatch(const Bounds& targetBounds) const {
  if (_forceCanCatch) return true;
  // Only heights are compared; equal height is not enough.
  return targetBounds.Size().y > _collider->Bounds().Size().y;
}

void VictimBase::Kill(bool force) {
  // A repeated kill returns here, so it cannot restart the delay.
  if (WillKill() || (!force && !_canKill)) return;
  OnWillKill();
  _willKillInterval = world().Random().Range(0.0f, _killRandomIntervalMax);
  _willKillStartTime = world().Time().FixedTime();
}

}  // namespace lump
