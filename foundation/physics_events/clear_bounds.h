#pragma once
// The zone that completes the level. The zone only reports: the first time
// the player's collider enters it, on the next fixed step it tells the
// listener on the object tagged "Main"; that listener owns the game state and
// decides what the entry means (the game's Main requests Completed). One
// instance reports at most once; every load builds the level, and so the
// zone, afresh.

#include "foundation/flag_watcher.h"
#include "foundation/physics_events/collision_event_handlers_broadcast.h"

namespace lump {

class ClearBounds;

// Implemented by a behaviour on the object tagged "Main".
class IClearBoundsListener {
 public:
  virtual void OnClearBoundsEntered(ClearBounds& zone) = 0;

 protected:
  ~IClearBoundsListener() = default;
};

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
  void OnDisable() override { _subscription.Reset(); }

 private:
  void OnTriggerEnterHandler(Collider& other, Collider& self);
  void ReportEntry();

  Ref<CollisionEventHandlersBroadcast> _collisionEventHandlersBroadcast;
  bool _isHitted = false;
  FlagWatcher _isHittedFlagWatcher{false, true};
  Subscription _subscription;
};

}  // namespace lump
