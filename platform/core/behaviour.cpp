/*
 * Keeps the world's callback lists in step with the enabled flag and hands routine calls on to the
 * world.
 */
#include "platform/core/behaviour.h"

#include "platform/core/world.h"

namespace lump {

void Behaviour::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  GameObject& go = gameObject();
  // On an inactive object, or before waking, only the flag changes: no list is touched and no
  // callback runs.
  if (!go.ActiveInHierarchy() || !_awoken) return;
  World& w = go.world();
  if (enabled) {
    w.Register(*this);
    _enabledCalled = true;
    OnEnable();
  } else {
    w.Unregister(*this);
    _enabledCalled = false;
    OnDisable();
  }
}

RoutineId Behaviour::StartRoutine(Routine routine) {
  return world().StartRoutine(*this, std::move(routine));
}
void Behaviour::StopRoutine(RoutineId id) {
  world().StopRoutine(id);
}
void Behaviour::StopAllRoutines() {
  world().StopRoutines(*this);
}

}  // namespace lump
