#pragma once

namespace lump {

class ComponentRegistry;

// The game flow's components and data assets, by the names scenes and levels use.
void RegisterGameFlowTypes(ComponentRegistry& registry);

}  // namespace lump
