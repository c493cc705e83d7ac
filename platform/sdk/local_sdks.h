#pragma once
// Installs the local ad-mediation and attribution SDKs into a world, sharing
// one record of their traffic in `dataFolder` (empty: in memory only).
// Install after the render and UI systems: the ads draw over the UI.

#include <string>

namespace lump {

class World;

void InstallLocalSdks(World& world, const std::string& dataFolder);

}  // namespace lump
