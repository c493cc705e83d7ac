/*
 * Kills free victims that enter the area and keeps the crowd from spawning in it. Awake hooks the
 * trigger broadcast, and Start passes the same collider to the crowd manager.
 */
#include "player/kill_bounds.h"

#include "foundation/find_tagged.h"
#include "foundation/scene_tags.h"
#include "platform/core/world.h"
#include "victims/crowd_manager.h"
#include "victims/victim_human.h"
#include "victims/victim_props.h"

namespace lump {

void KillBounds::Awake() {
  _subscription = _collisionEventHandlersBroadcast->OnTriggerEnterHandler.Subscribe(
      [this](Collider& other, Collider&) { OnTriggerEnterHandler(other); });
}

void KillBounds::Start() {
  Collider* area = _collisionEventHandlersBroadcast->TargetCollider();
  CrowdManager* crowd = FindTagged<CrowdManager>(world(), SceneTags::kCrowdManager);
  // A scene without a crowd manager, or a broadcast without a collider, just skips this; entering
  // victims are still killed.
  if (area && crowd) crowd->KeepSpawnsOutOf(*area);
}

void KillBounds::OnTriggerEnterHandler(Collider& other) {
  const GameObject& obj = other.gameObject();
  VictimHuman* human = nullptr;
  // Caught victims are left alone, because the lump still holds them and is paid for them later.
  if (VictimHuman::TryGetComponent(obj, human) && !human->IsCaught()) human->Kill(false);
  VictimProps* props = nullptr;
  if (VictimProps::TryGetComponent(obj, props) && !props->IsCaught()) props->Kill(false);
}

}  // namespace lump
