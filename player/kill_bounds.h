#pragma once
// A kill area: removes a free victim that wanders in (a caught one rides\nthrough inside the lump).

#include "foundation/physics_events/collision_event_handlers_broadcast.h"

namespace lump {

class KillBounds final : public Behaviour {
  LUMP_COMPONENT(KillBounds)

 public:
  void Reflect(FieldVisitor& v) override {
    v.Required("_collisionEventHandlersBroadcast", _collisionEventHandlersBroadcast);
  }
  void Awake() override;
  // Tells the crowd to spawn nobody here.
  void Start() override;

 private:
  void OnTriggerEnterHandler(Collider& other);

  Ref<CollisionEventHandlersBroadcast> _collisionEventHandlersBroadcast;
  Subscription _subscription;
};

}  // namespace lump
