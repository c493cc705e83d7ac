// The `lump` executable: parses the command line and runs the game.

#include <cstdio>
#include <exception>

#include "platform/app/app_options.h"
#include "platform/app/game_app.h"
#include "platform/app/window_shell.h"
#include "platform/assets/asset_error.h"

int main(int argc, char** argv) {
  using namespace lump;
  ParsedOptions parsed = ParseAppOptions(argc, argv);
  if (parsed.exitNow) return *parsed.exitNow;
  try {
    // A screenshot needs GL even headless: it renders offscreen.
    if (parsed.options.headless && parsed.options.screenshotFile.empty())
      return RunHeadless(parsed.options);
    return WindowShell(parsed.options).Run();
  } catch (const AssetError& e) {
    std::fprintf(stderr, "lump: %s\n", e.what());
    return kExitAssetError;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lump: %s\n", e.what());
    return kExitFailure;
  }
}
