#pragma once

namespace lump {

class ComponentRegistry;

// The economy's behaviours and data assets, by the names scenes use.
void RegisterEconomyTypes(ComponentRegistry& registry);

}  // namespace lump
