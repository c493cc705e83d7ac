#include "foundation/physics_events/clear_bounds.h"

#include "platform/core/world.h"

namespace lump {

void ClearBounds::Awake() {
  if (auto* broadcast = _collisionEventHandlersBroadcast.Get())
    _subscription = broadcast->OnTriggerEnterHandler.Subscribe(
        [this](Collider& other, Collider& self) { OnTriggerEnterHandler(other, self); });
}

void ClearBounds::OnTriggerEnterHandler(Collider& other, Collider&) {
  if (other.gameObject().CompareTag("Player")) _isHitted = true;
}

void ClearBounds::FixedUpdate() {
  _isHittedFlagWatcher.Watch(_isHitted);
  if (_isHittedFlagWatcher.IsFlagged()) ReportEntry();
}

// A scene without a listener on Main has nothing to complete.
void ClearBounds::ReportEntry() {
  GameObject* mainObject = world().FindWithTag("Main");
  auto* listener = mainObject ? mainObject->GetComponent<IClearBoundsListener>() : nullptr;
  if (listener) listener->OnClearBoundsEntered(*this);
}

}  // namespace lump
