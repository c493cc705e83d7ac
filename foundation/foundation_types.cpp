/*
 * Registers the foundation's component types; a new component needs its own call here.
 */
#include "foundation/foundation_types.h"

#include "foundation/child_activation_stack_manager.h"
#include "platform/assets/component_registry.h"

namespace lump {

void RegisterFoundationTypes(ComponentRegistry& registry) {
  registry.RegisterComponent<ChildActivationStackManager>();
}

}  // namespace lump
