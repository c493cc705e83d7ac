#pragma once
// Makes the audio folder's behaviours loadable from prefab and scene files.

namespace lump {

class ComponentRegistry;

void RegisterAudioGameTypes(ComponentRegistry& registry);

}  // namespace lump
