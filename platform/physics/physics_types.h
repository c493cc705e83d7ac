#pragma once
// Makes the physics components known to the prefab loader.

namespace lump {

class ComponentRegistry;

void RegisterPhysicsTypes(ComponentRegistry& registry);

}  // namespace lump
