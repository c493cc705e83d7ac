#pragma once
// A human who walks into a kill area is flung out of it as a ragdoll: the
// victim itself is removed by the area, and in its place a ragdoll copy of
// a human, switched to simulation, flies up and away from the area's
// centre, tumbles down and rests until it is cleared away. Sits below the
// kill area, whose contact broadcast it listens to.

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
  }
  void Awake() override;

 private:
  void OnAreaEntered(Collider& other);
  Routine ClearAfterRest(Ref<GameObject> ragdoll);

  Ref<RagdollController> _ragdollPrefab;
  float _upSpeed = 6;
  float _outSpeed = 3;
  float _spinSpeed = 6;  // radians per second, about a random axis
  float _restSeconds = 5;
  Subscription _subscription;
};

}  // namespace lump
