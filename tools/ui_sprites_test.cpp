// The checked-in sprites are what the generator draws, byte for byte.
#include "tools/ui_sprites.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/test_folder.h"
#include "tools/app_icons.h"

namespace lump {
namespace {

std::string Bytes(const std::string& path) {
  std::ostringstream text;
  // The temporary stream lives until the end of this statement, long enough for the copy. A file
  // that cannot be opened yields an empty string, so a missing sprite shows up as a mismatch.
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

TEST(UiSprites, CheckedInFilesMatchTheGenerator) {
  testing::TestFolder folder;
  for (const sprites::NamedSprite& sprite : sprites::MakeUiSprites()) {
    const std::string file = sprite.name + ".png";
    WritePng(sprite.image, folder.File(file));
    // Encoded files are compared, not pixels, so a change in the PNG writer's output fails here
    // too. EXPECT lets the loop go on, and one run names each stale file.
    EXPECT_EQ(Bytes(folder.File(file)), Bytes(LUMP_SOURCE_DIR "/assets/ui/" + file))
        << file << " is stale: run `cmake --build build --target ui_sprites`";
  }
}

TEST(AppIcons, CheckedInIconsMatchTheGenerator) {
  testing::TestFolder folder;
  for (const sprites::NamedSprite& icon : sprites::MakeAppIcons()) {
    const std::string file = icon.name + ".png";
    WritePng(icon.image, folder.File(file));
    EXPECT_EQ(Bytes(folder.File(file)), Bytes(LUMP_SOURCE_DIR "/platform/app/web/icons/" + file))
        << file << " is stale: run `cmake --build build --target app_icons`";
  }
}

}  // namespace
}  // namespace lump
