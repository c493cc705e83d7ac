#pragma once
// The seam between the application shell and the game: the shell registers
// the engine's own component types, then asks the game for its own. The
// game's library target `lump_game` defines RegisterGameTypes and the
// executable links it.

namespace lump {

class ComponentRegistry;

void RegisterPlatformTypes(ComponentRegistry& registry);
void RegisterGameTypes(ComponentRegistry& registry);

}  // namespace lump
