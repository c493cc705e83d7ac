#pragma once
// A human who walks into a kill area is flung out of it as a ragdoll: the
// victim itself is removed by the area, and in its place a ragdoll copy of
// a human, switched to simulation, flies up and away from the area's
// centre, tumbles down and rests until it is cleared away. Sits below the
// kill area, whose contact broadcast it listens to. A big crowd feeds a pond
// dozens of humans a second; beyond `_maxRagdolls` at once (0: no limit) the
// oldest is cleared away as a new one is flung, so the pile by the water, and
// its physics, stays bounded.

#include <vector>

#include "foundation/physics_events/collision_event_handlers_broadcast.h"
#include "presentation/ragdoll_controller.h"

namespace lump {

class KillAreaRagdoll final : public Behaviour {
  LUMP_COMPONENT(KillAreaRagdoll)

 public:
  void Reflect(FieldVisitor& v) override {
    v("_ragdollPrefab", _ragdollPrefab);
    v("_upSpeed", _upSpeed);
    v("_outSpeed", _outSpeed);
    v("_spinSpeed", _spinSpeed);
    v("_restSeconds", _restSeconds);
    v("_maxRagdolls", _maxRagdolls);
  }
  void Awake() override;

 private:
  void OnAreaEntered(Collider& other);
  // Clears the oldest ragdolls until one more fits under the limit.
  void MakeRoom();
  Routine ClearAfterRest(Ref<GameObject> ragdoll);

  Ref<RagdollController> _ragdollPrefab;
  float _upSpeed = 6;
  float _outSpeed = 3;
  float _spinSpeed = 6;  // radians per second, about a random axis
  float _restSeconds = 5;
  int32_t _maxRagdolls = 0;
  std::vector<Ref<GameObject>> _flung;  // oldest first; some may be gone
  Subscription _subscription;
};

}  // namespace lump
