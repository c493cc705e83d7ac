// Writes the play screen's sprites into a folder (normally assets/ui): each
// as a PNG and the Sprite file that names it.
//   make_ui_sprites assets/ui
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "tools/ui_sprites.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_ui_sprites FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  try {
    for (const lump::sprites::NamedSprite& sprite : lump::sprites::MakeUiSprites()) {
      lump::WritePng(sprite.image, folder + "/" + sprite.name + ".png");
      std::ofstream(folder + "/" + sprite.name + ".json", std::ios::binary)
          << R"({ "type": "Sprite", "texture": "ui/)" << sprite.name << R"(.png" })"
          << "\n";
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_ui_sprites: %s\n", e.what());
    return 1;
  }
  return 0;
}
