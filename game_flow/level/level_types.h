#pragma once

namespace lump {

class ComponentRegistry;

// Level and SampleLevel, by the names level templates use.
void RegisterLevelTypes(ComponentRegistry& registry);

}  // namespace lump
