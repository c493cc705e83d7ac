// Linked only while the build has no game library (target lump_game), so
// that the shell still runs an engine-only scene.
#include "platform/app/game_types.h"

namespace lump {

void RegisterGameTypes(ComponentRegistry&) {}

}  // namespace lump
