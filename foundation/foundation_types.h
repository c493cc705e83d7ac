#pragma once

namespace lump {

class ComponentRegistry;

// The foundation's components, by the names scenes and prefabs use.
void RegisterFoundationTypes(ComponentRegistry& registry);

}  // namespace lump
