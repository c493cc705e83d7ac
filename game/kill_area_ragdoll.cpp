/*
 * Awake subscribes to the parent's trigger broadcast, and each uncaught human entering leads to
 * MakeRoom, a new ragdoll and a timed routine that removes it. The list of flung ragdolls and the
 * routines hold Refs, because either the limit or the timer may destroy a ragdoll first.
 */
#include "game/kill_area_ragdoll.h"

#include "platform/core/world.h"
#include "victims/victim_human.h"

namespace lump {

void KillAreaRagdoll::Awake() {
  Transform* area = transform().Parent();
  auto* broadcast =
      area ? area->gameObject().GetComponent<CollisionEventHandlersBroadcast>() : nullptr;
  if (!broadcast) {
    world().Log().Warning("[KillAreaRagdoll] Awake - no kill area above " + gameObject().Name());
    return;
  }
  _subscription = broadcast->OnTriggerEnterHandler.Subscribe(
      [this](Collider& other, Collider&) { OnAreaEntered(other); });
}

void KillAreaRagdoll::OnAreaEntered(Collider& other) {
  VictimHuman* human = nullptr;
  if (!_ragdollPrefab || !VictimHuman::TryGetComponent(other.gameObject(), human) ||
      human->IsCaught())
    return;
  Transform& victim = human->transform();
  // Before the new one is made, so the limit counts it too.
  MakeRoom();
  RagdollController& ragdoll = world().Instantiate(*_ragdollPrefab, &transform());
  _flung.push_back(Ref<GameObject>(&ragdoll.gameObject()));
  ragdoll.transform().SetPositionAndRotation(victim.Position(), victim.Rotation());
  ragdoll.Initialize();
  ragdoll.EnabledRagdoll(true);
  // Level direction from this object to the victim: from (10, 0, 0) to (7, 1, 0) gives (-1, 0, 0),
  // a launch of (-3, 6, 0) at the default speeds. A victim right at the centre has no direction
  // and goes forward.
  Vector3 away = victim.Position() - transform().Position();
  away.y = 0;
  away = away.SqrMagnitude() > 1e-6f ? away.Normalized() : Vector3::Forward();
  Random& random = world().Random();
  // Drawn once, so all the bodies share one spin.
  Vector3 spin = random.OnUnitSphere() * _spinSpeed;
  ragdoll.EachExec([&](Rigidbody& body, Collider&) {
    body.SetVelocity(Vector3::Up() * _upSpeed + away * _outSpeed);
    body.SetAngularVelocity(spin);
  });
  StartRoutine(ClearAfterRest(Ref<GameObject>(&ragdoll.gameObject())));
}

void KillAreaRagdoll::MakeRoom() {
  // Those already gone must not count toward the limit.
  std::erase_if(_flung, [](const Ref<GameObject>& r) { return !r; });
  if (_maxRagdolls <= 0) return;
  const size_t keep = static_cast<size_t>(_maxRagdolls - 1);
  while (_flung.size() > keep) {
    if (GameObject* oldest = _flung.front().Get()) world().Destroy(*oldest);
    _flung.erase(_flung.begin());
  }
}

Routine KillAreaRagdoll::ClearAfterRest(Ref<GameObject> ragdoll) {
  co_await WaitForSeconds{_restSeconds};
  if (GameObject* r = ragdoll.Get()) world().Destroy(*r);
}

}  // namespace lump
