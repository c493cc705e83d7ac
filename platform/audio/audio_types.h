#pragma once
// Makes AudioSource and AudioListener loadable from prefab and scene files,
// and .wav / .ogg files loadable as AudioClip assets ({"asset": "sounds/x"}),
// decoded off the main thread when loaded asynchronously.

namespace lump {

class ComponentRegistry;

void RegisterAudioTypes(ComponentRegistry& registry);

}  // namespace lump
