#pragma once

#include "platform/core/world.h"

namespace lump::EventSystemsUtilities {

// True when a UI element is under the screen point (x, y of `inputPosition`).
bool IsHitGUI(const World& world, Vector3 inputPosition);

}  // namespace lump::EventSystemsUtilities
