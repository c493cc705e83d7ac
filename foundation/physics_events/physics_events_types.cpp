/*
 * Registers the broadcast and the clear zone; TriggerBounds is abstract, so it has no entry of its
 * own.
 */
#include "foundation/physics_events/physics_events_types.h"

#include "foundation/physics_events/clear_bounds.h"
#include "platform/assets/component_registry.h"

namespace lump {

void RegisterPhysicsEventsTypes(ComponentRegistry& registry) {
  registry.RegisterComponent<CollisionEventHandlersBroadcast>();
  registry.RegisterComponent<ClearBounds>();
}

}  // namespace lump
