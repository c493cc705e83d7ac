/*
 * Hands the victim and crowd types to the registry passed in, with one template call for each
 * concrete type.
 */
#include "victims/victims_types.h"

#include "platform/assets/component_registry.h"
#include "victims/character_movement.h"
#include "victims/crowd_data_scriptable_object.h"
#include "victims/crowd_manager.h"
#include "victims/initial_victim_spawner.h"
#include "victims/victim_data_scriptable_object.h"
#include "victims/victim_human.h"
#include "victims/victim_human_ai_controller.h"
#include "victims/victim_human_data_scriptable_object.h"
#include "victims/victim_props.h"
#include "victims/victim_spawner.h"

namespace lump {

void RegisterVictimsTypes(ComponentRegistry& registry) {
  registry.RegisterComponent<VictimProps>();
  registry.RegisterComponent<VictimHuman>();
  registry.RegisterComponent<VictimHumanAIController>();
  registry.RegisterComponent<CharacterMovement>();
  registry.RegisterComponent<CrowdManager>();
  // VictimSpawnerBase has no entry of its own; it also lacks the LUMP_COMPONENT line that
  // VictimSpawner carries.
  registry.RegisterComponent<VictimSpawner>();
  registry.RegisterComponent<InitialVictimSpawner>();
  // Data types go through a different call from components, so a new type needs the one for its
  // kind.
  registry.RegisterScriptableObject<VictimDataScriptableObject>();
  registry.RegisterScriptableObject<VictimHumanDataScriptableObject>();
  registry.RegisterScriptableObject<CrowdDataScriptableObject>();
}

}  // namespace lump
