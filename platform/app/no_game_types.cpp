// The shell's own tests run engine-only scenes: they link this in place of
// the game's library.
#include "platform/app/game_types.h"

namespace lump {

void RegisterGameTypes(ComponentRegistry&) {}

}  // namespace lump
