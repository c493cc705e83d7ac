// Writes the web app's icons into a folder (normally platform/app/web/icons).
//   make_app_icons platform/app/web/icons
#include <cstdio>
#include <exception>
#include <string>

#include "tools/app_icons.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_app_icons FOLDER\n");
    return 2;
  }
  try {
    for (const lump::sprites::NamedSprite& icon : lump::sprites::MakeAppIcons())
      lump::WritePng(icon.image, std::string(argv[1]) + "/" + icon.name + ".png");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_app_icons: %s\n", e.what());
    return 1;
  }
  return 0;
}
