#pragma once

namespace lump {

class ComponentRegistry;

// The victims' and the crowd's component and data types, by the names templates use.
void RegisterVictimsTypes(ComponentRegistry& registry);

}  // namespace lump
