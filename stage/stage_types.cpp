/*
 * Makes the stage's two components and its table asset known to the registry; a further stage type
 * needs its own line here.
 */
#include "stage/stage_types.h"

#include "platform/assets/component_registry.h"
#include "stage/stage_data_scriptable_object.h"
#include "stage/stage_element.h"
#include "stage/stage_manager.h"

namespace lump {

void RegisterStageTypes(ComponentRegistry& registry) {
  registry.RegisterComponent<StageElement>();
  registry.RegisterComponent<StageManager>();
  registry.RegisterScriptableObject<StageDataScriptableObject>();
}

}  // namespace lump
