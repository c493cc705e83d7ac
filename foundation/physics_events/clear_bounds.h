#pragma once
// The zone that completes the level: the first time the player's collider
// enters it, the next fixed step requests Completed on the game-state
// machine that Main shares through its service locator, directly (without
// Main's same-state test). One instance requests at most once; every load
// builds the level, and so the zone, afresh.

#include "foundation/flag_watcher.h"
#include "foundation/physics_events/collision_event_handlers_broadcast.h"

namespace lump {

class ClearBounds final : public Behaviour {
  LUMP_COMPONENT(ClearBounds)

 public:
  void Reflect(FieldVisitor& v) override {
    v("_collisionEventHandlersBroadcast", _collisionEventHandlersBroadcast);
  }
  // Listens from creation until it is disabled; once disabled it never
  // listens again, even when enabled.
  void Awake() override;
  void FixedUpdate() override;
  void OnDisable() override { StopListening(); }
  void OnDestroy() override { StopListening(); }

 private:
  void OnTriggerEnterHandler(Collider& other, Collider& self);
  void RequestCompleted();
  void StopListening();

  Ref<CollisionEventHandlersBroadcast> _collisionEventHandlersBroadcast;
  bool _isHitted = false;
  FlagWatcher _isHittedFlagWatcher{false, true};
  EventToken _subscription = 0;
};

}  // namespace lump
