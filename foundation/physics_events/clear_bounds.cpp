/*
 * Records the player's trigger entry in a flag and passes it on from the fixed step, so the
 * listener is not called from inside the trigger callback. Without a broadcast there is no
 * subscription, and the zone reports nothing.
 */
#include "foundation/physics_events/clear_bounds.h"

#include "foundation/find_tagged.h"
#include "foundation/scene_tags.h"

namespace lump {

void ClearBounds::Awake() {
  if (auto* broadcast = _collisionEventHandlersBroadcast.Get())
    _subscription = broadcast->OnTriggerEnterHandler.Subscribe(
        [this](Collider& other, Collider& self) { OnTriggerEnterHandler(other, self); });
}

void ClearBounds::OnTriggerEnterHandler(Collider& other, Collider&) {
  if (other.gameObject().CompareTag(SceneTags::kPlayer)) _isHitted = true;
}

void ClearBounds::FixedUpdate() {
  // The hit flag is not cleared again, so a second entry changes nothing for the watcher.
  _isHittedFlagWatcher.Watch(_isHitted);
  if (_isHittedFlagWatcher.IsFlagged()) ReportEntry();
}

// A scene without a listener on Main has nothing to complete.
void ClearBounds::ReportEntry() {
  if (auto* listener = FindTagged<IClearBoundsListener>(world(), SceneTags::kMain))
    listener->OnClearBoundsEntered(*this);
}

}  // namespace lump
