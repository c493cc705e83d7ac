#pragma once
// The game on a browser page until the window shell runs there: the world's
// frames driven by the page (RunMainLoop), with no picture or pointer yet.

#include "platform/app/app_options.h"

namespace lump {

// Loads the scene, then hands the frames to the page; throws what GameApp
// and LoadScene throw.
int RunInPage(const AppOptions& options);

}  // namespace lump
