/*
 * Tells whether a screen point lies over the UI by asking the world's UiSystem.
 */
#include "foundation/event_systems_utilities.h"

#include "platform/ui/ui_system.h"

namespace lump::EventSystemsUtilities {

bool IsHitGUI(const World& world, Vector3 inputPosition) {
  UiSystem* ui = world.Find<UiSystem>();
  return ui && ui->IsPointerOverUi({inputPosition.x, inputPosition.y});
}

}  // namespace lump::EventSystemsUtilities
