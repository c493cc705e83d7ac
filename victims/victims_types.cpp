#include "victims/victims_types.h"

#include "platform/assets/component_registry.h"
#include "victims/victim_data_scriptable_object.h"
#include "victims/victim_human.h"
#include "victims/victim_props.h"
#include "victims/victim_spawner.h"

namespace lump {

void RegisterVictimsTypes(ComponentRegistry& registry) {
  registry.RegisterComponent<VictimProps>();
  registry.RegisterComponent<VictimHuman>();
  registry.RegisterComponent<VictimHumanAIController>();
  registry.RegisterComponent<CharacterMovement>();
  registry.RegisterComponent<CrowdManager>();
  registry.RegisterComponent<VictimSpawner>();
  registry.RegisterComponent<InitialVictimSpawner>();
  registry.RegisterScriptableObject<VictimDataScriptableObject>();
  registry.RegisterScriptableObject<VictimHumanDataScriptableObject>();
  registry.RegisterScriptableObject<CrowdDataScriptableObject>();
}

}  // namespace lump
