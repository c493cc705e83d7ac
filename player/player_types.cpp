#include "player/player_types.h"

#include "platform/assets/component_registry.h"
#include "player/player.h"

namespace lump {

void RegisterPlayerTypes(ComponentRegistry& registry) {
  registry.RegisterComponent<Player>();
  registry.RegisterComponent<CameraController>();
  registry.RegisterComponent<IncomeBounds>();
  registry.RegisterComponent<KillBounds>();
  registry.RegisterComponent<IncomeBubbleTooltip>();
  registry.RegisterComponent<CatchBurst>();
  registry.RegisterScriptableObject<GrowableLumpDataScriptableObject>();
}

}  // namespace lump
