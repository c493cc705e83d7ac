#pragma once
// The presentation behaviours' component types, by the names scenes use.

namespace lump {

class ComponentRegistry;

void RegisterPresentationTypes(ComponentRegistry& registry);

}  // namespace lump
