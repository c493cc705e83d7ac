#pragma once
// Every UI sprite of the play screen, drawn by code: the shop buttons'
// backgrounds and icons, the coin and bank note of the balance, its panel,
// the retry button, the result pop-ups' badges, the first-run hand, the
// income area's edge arrow (one per direction) and the HUD's level bar.

#include <string>
#include <vector>

#include "platform/render/image.h"

namespace lump::sprites {

struct NamedSprite {
  std::string name;  // file name without extension, under assets/ui/
  Image image;
};

std::vector<NamedSprite> MakeUiSprites();

}  // namespace lump::sprites
