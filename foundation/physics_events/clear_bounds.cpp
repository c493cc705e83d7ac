#include "foundation/physics_events/clear_bounds.h"

#include "game_flow/main.h"
#include "platform/core/world.h"

namespace lump {

void ClearBounds::Awake() {
  if (auto* broadcast = _collisionEventHandlersBroadcast.Get())
    _subscription = broadcast->OnTriggerEnterHandler.Add(
        [this](Collider& other, Collider& self) { OnTriggerEnterHandler(other, self); });
}

void ClearBounds::OnTriggerEnterHandler(Collider& other, Collider&) {
  if (other.gameObject().CompareTag("Player")) _isHitted = true;
}

void ClearBounds::FixedUpdate() {
  _isHittedFlagWatcher.Watch(_isHitted);
  if (_isHittedFlagWatcher.IsFlagged()) RequestCompleted();
}

// A scene without Main, or a Main without the machine, has nothing to complete.
void ClearBounds::RequestCompleted() {
  GameObject* mainObject = world().FindWithTag("Main");
  Main* main = mainObject ? mainObject->GetComponent<Main>() : nullptr;
  if (!main) return;
  if (auto machine = main->ServiceLocator().Resolve<GameStateMachine>())
    machine->ChangeState(GameState::Completed, false);
}

void ClearBounds::StopListening() {
  if (auto* broadcast = _collisionEventHandlersBroadcast.Get())
    broadcast->OnTriggerEnterHandler.Remove(_subscription);
  _subscription = 0;
}

}  // namespace lump
