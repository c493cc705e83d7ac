#include "foundation/event_systems_utilities.h"

#include "foundation/screen_point_queries.h"

namespace lump::EventSystemsUtilities {

bool IsHitGUI(const World& world, Vector3 inputPosition) {
  const UiPointQuery* ui = world.Find<UiPointQuery>();
  return ui && ui->HitsAnyElement({inputPosition.x, inputPosition.y});
}

}  // namespace lump::EventSystemsUtilities
