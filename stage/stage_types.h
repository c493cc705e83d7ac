#pragma once

namespace lump {

class ComponentRegistry;

// The stage's component and data types, by the names levels use.
void RegisterStageTypes(ComponentRegistry& registry);

}  // namespace lump
