#include "player/income_bounds.h"

#include "platform/core/world.h"
#include "victims/crowd_manager.h"
#include "victims/victim_human.h"
#include "victims/victim_props.h"

namespace lump {

bool IncomeBounds::TryFindByTag(const World& world, IncomeBounds*& incomeBounds) {
  incomeBounds = nullptr;
  const GameObject* obj = world.FindWithTag(TagName);
  return obj && TryGetComponentWithTag(*obj, incomeBounds);
}

bool IncomeBounds::TryGetComponentWithTag(const GameObject& obj, IncomeBounds*& incomeBounds) {
  incomeBounds = nullptr;
  if (!obj.CompareTag(TagName)) return false;
  const Transform* parent = obj.transform().Parent();
  const Transform* grandparent = parent ? parent->Parent() : nullptr;
  if (grandparent) incomeBounds = grandparent->gameObject().GetComponent<IncomeBounds>();
  return incomeBounds != nullptr;
}

void KillBounds::Awake() {
  if (CollisionEventHandlersBroadcast* broadcast = _collisionEventHandlersBroadcast.Get())
    _subscription = broadcast->OnTriggerEnterHandler.Add(
        [this](Collider& other, Collider&) { OnTriggerEnterHandler(other); });
}

void KillBounds::Start() {
  CollisionEventHandlersBroadcast* broadcast = _collisionEventHandlersBroadcast.Get();
  Collider* area = broadcast ? broadcast->TargetCollider() : nullptr;
  GameObject* crowd = world().FindWithTag(CrowdManager::kTag);
  if (area && crowd)
    if (CrowdManager* manager = crowd->GetComponent<CrowdManager>())
      manager->KeepSpawnsOutOf(*area);
}

void KillBounds::OnDestroy() {
  if (CollisionEventHandlersBroadcast* broadcast = _collisionEventHandlersBroadcast.Get())
    broadcast->OnTriggerEnterHandler.Remove(_subscription);
}

void KillBounds::OnTriggerEnterHandler(Collider& other) {
  const GameObject& obj = other.gameObject();
  VictimHuman* human = nullptr;
  if (VictimHuman::TryGetComponent(obj, human) && !human->IsCaught()) human->Kill(false);
  VictimProps* props = nullptr;
  if (VictimProps::TryGetComponent(obj, props) && !props->IsCaught()) props->Kill(false);
}

}  // namespace lump
