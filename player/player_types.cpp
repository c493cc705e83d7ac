/*
 * Enters the player's component classes, and one scriptable object type, in the registry passed
 * in. It keeps no state of its own; a type left out of this list is not registered by this call.
 */
#include "player/player_types.h"

#include "platform/assets/component_registry.h"
#include "player/camera_controller.h"
#include "player/catch_burst.h"
#include "player/growable_lump_data_scriptable_object.h"
#include "player/income_bounds.h"
#include "player/income_bubble_tooltip.h"
#include "player/kill_bounds.h"
#include "player/player.h"

namespace lump {

void RegisterPlayerTypes(ComponentRegistry& registry) {
  registry.RegisterComponent<Player>();
  registry.RegisterComponent<CameraController>();
  registry.RegisterComponent<IncomeBounds>();
  registry.RegisterComponent<KillBounds>();
  registry.RegisterComponent<IncomeBubbleTooltip>();
  registry.RegisterComponent<CatchBurst>();
  // Data rather than a component, so it goes through the registry's separate scriptable object
  // call.
  registry.RegisterScriptableObject<GrowableLumpDataScriptableObject>();
}

}  // namespace lump
