// The `lump` executable: parses the command line and runs the game.

#include <cstdio>
#include <exception>

#include "platform/app/app_options.h"
#include "platform/app/game_app.h"
#include "platform/assets/asset_error.h"

int main(int argc, char** argv) {
  using namespace lump;
  ParsedOptions parsed = ParseAppOptions(argc, argv);
  if (parsed.exitNow) return *parsed.exitNow;
  try {
    if (!parsed.options.headless) {
      std::fprintf(stderr, "lump: this build has no window yet; run with --headless\n");
      return kExitBadOptions;
    }
    return RunHeadless(parsed.options);
  } catch (const AssetError& e) {
    std::fprintf(stderr, "lump: %s\n", e.what());
    return kExitAssetError;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lump: %s\n", e.what());
    return kExitFailure;
  }
}
