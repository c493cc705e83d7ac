#pragma once

namespace lump {

class ComponentRegistry;

// The lump's component and data types, by the names templates use.
void RegisterPlayerTypes(ComponentRegistry& registry);

}  // namespace lump
