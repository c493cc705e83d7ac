#pragma once
// The seam between the application shell and the game: the shell registers
// the engine's own component types, then asks the game for its own. The
// game's library target `lump_game` defines RegisterGameTypes and the
// executable links it.

#include <cstdint>
#include <memory>

#include "platform/app/app_options.h"

namespace lump {

class ComponentRegistry;
class PointerSource;
class World;

void RegisterPlatformTypes(ComponentRegistry& registry);
void RegisterGameTypes(ComponentRegistry& registry);

// The game's bot for --autoplay: a pointer that plays by itself, reading
// `world` at every sample; the same seed and style make the same choices.
std::unique_ptr<PointerSource> MakeAutoplayPointerSource(World& world, uint64_t seed,
                                                         AutoplayStyle style);

}  // namespace lump
