/*
 * Finds the crowd manager by scene tag; overrides of Awake must call this one.
 */
#include "victims/victim_spawner_base.h"

#include "foundation/find_tagged.h"
#include "foundation/scene_tags.h"
#include "platform/core/world.h"

namespace lump {

void VictimSpawnerBase::Awake() {
  _crowdManager = FindTagged<CrowdManager>(world(), SceneTags::kCrowdManager);
}

}  // namespace lump
