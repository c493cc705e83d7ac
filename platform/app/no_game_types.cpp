// The shell's own tests run engine-only scenes: they link this in place of
// the game's library.
#include "platform/app/game_types.h"

#include "platform/input/pointer_source.h"

namespace lump {

void RegisterGameTypes(ComponentRegistry&) {}

// No game, no bot: the pointer stays idle.
std::unique_ptr<PointerSource> MakeAutoplayPointerSource(World&, uint64_t, AutoplayStyle) {
  return nullptr;
}

}  // namespace lump
