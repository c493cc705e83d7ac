#include "foundation/event_systems_utilities.h"

#include "platform/ui/ui_system.h"

namespace lump::EventSystemsUtilities {

bool IsHitGUI(const World& world, Vector3 inputPosition) {
  return world.Has(ServiceSlot::Ui) &&
         world.Ui().IsPointerOverUi({inputPosition.x, inputPosition.y});
}

}  // namespace lump::EventSystemsUtilities
