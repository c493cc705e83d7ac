/*
 * Registers both level behaviours with the component registry, so that templates naming them can
 * be built.
 */
#include "game_flow/level/level_types.h"

#include "game_flow/level/level.h"
#include "game_flow/level/sample_level.h"
#include "platform/assets/component_registry.h"

namespace lump {

void RegisterLevelTypes(ComponentRegistry& registry) {
  registry.RegisterComponent<Level>();
  registry.RegisterComponent<SampleLevel>();
}

}  // namespace lump
