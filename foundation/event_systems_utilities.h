#pragma once

#include "platform/core/world.h"

namespace lump::EventSystemsUtilities {

// True when a UI element that takes the pointer is under the screen point
// (x, y of `inputPosition`); false in a world without UI.
bool IsHitGUI(const World& world, Vector3 inputPosition);

}  // namespace lump::EventSystemsUtilities
