#pragma once

namespace lump {

class ComponentRegistry;

// The GPU animation components and data assets, by the names prefabs use.
void RegisterGPUAnimationTypes(ComponentRegistry& registry);

}  // namespace lump
