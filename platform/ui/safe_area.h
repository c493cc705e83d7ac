#pragma once
// Makes its element cover its parent's rectangle minus the screen's safe
// area insets (notches, rounded corners) and the ad banner at the bottom of
// the safe area (UiSystem::BannerHeight), whatever its own anchors say.
// Put it on a panel right under the canvas and anchor edge-hugging UI to
// that panel. The insets are the UiSystem's (SetSafeArea).

#include "platform/core/behaviour.h"

namespace lump {

class SafeArea final : public Behaviour {
  LUMP_COMPONENT(SafeArea)
};

}  // namespace lump
