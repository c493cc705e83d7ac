#pragma once
// The web app's home-screen icons, drawn by code like the UI sprites: the
// purple lump on the green stage under a blue sky, full bleed so that a
// launcher may cut any shape from it (the lump stays inside the middle 80%,
// the part every mask keeps).

#include <vector>

#include "tools/ui_sprites.h"

namespace lump::sprites {

// "icon-192" and "icon-512", files under platform/app/web/icons/.
std::vector<NamedSprite> MakeAppIcons();

}  // namespace lump::sprites
