#pragma once

namespace lump {

class ComponentRegistry;

// The animator, the skinned mesh renderer and the clip file loader.
void RegisterAnimationTypes(ComponentRegistry& registry);

}  // namespace lump
