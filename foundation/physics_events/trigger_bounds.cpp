/*
 * Connects the subclass hook to the entry event of the referenced broadcast: Awake subscribes
 * once, if the reference is set, and OnDestroy ends the subscription, whose handler captures this.
 */
#include "foundation/physics_events/trigger_bounds.h"

namespace lump {

void TriggerBounds::Reflect(FieldVisitor& v) {
  v("_boundsTriggerType", _boundsTriggerType);
  v("_collisionEventHandlersBroadcast", _collisionEventHandlersBroadcast);
}

void TriggerBounds::Awake() {
  if (auto* broadcast = _collisionEventHandlersBroadcast.Get())
    _subscription = broadcast->OnTriggerEnterHandler.Subscribe(
        [this](Collider& other, Collider& self) { OnTriggerEnterHandler(other, self); });
}

void TriggerBounds::OnDestroy() {
  _subscription.Reset();
}

}  // namespace lump
