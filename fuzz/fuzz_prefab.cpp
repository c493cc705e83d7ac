// Prefabs and scenes, read through the registry of every engine and game
// component type, in the game's own world with its headless services. The
// input may include the shipped prefabs and data: the assets folder it is
// read from links to the real ones.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/app/game_app.h"
#include "platform/assets/asset_error.h"
#include "platform/assets/resource_store.h"
#include "platform/core/game_object.h"
#include "platform/input/pointer_source.h"
#include "platform/render/render_device.h"

namespace {

namespace fs = std::filesystem;

struct Harness {
  fs::path root = fs::temp_directory_path() / ("lump_fuzz_prefab_" + std::to_string(::getpid()));
  std::unique_ptr<lump::GameApp> app;

  Harness() {
    fs::remove_all(root);
    fs::create_directories(root / "assets" / "fuzz");
    for (const auto& entry : fs::directory_iterator(fs::path(LUMP_SOURCE_DIR) / "assets"))
      fs::create_directory_symlink(entry.path(), root / "assets" / entry.path().filename());
    lump::AppOptions options;
    options.headless = true;
    options.assetsDir = (root / "assets").string();
    options.dataDir = (root / "data").string();
    app = std::make_unique<lump::GameApp>(options, nullptr);
  }
  ~Harness() {
    app.reset();
    fs::remove_all(root);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness harness;
  {
    std::ofstream(harness.root / "assets/fuzz/Input.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  lump::World& world = harness.app->World();
  lump::ResourceStore& store = world.Assets();
  try {
    store.LoadTemplate("fuzz/Input");
  } catch (const lump::AssetError&) {
  }
  store.Unload("fuzz/Input");
  try {
    for (lump::GameObject* root : store.LoadScene("fuzz/Input")) world.DestroyImmediate(*root);
  } catch (const lump::AssetError&) {
  }
  return 0;
}
