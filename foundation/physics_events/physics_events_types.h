#pragma once

namespace lump {

class ComponentRegistry;

// The contact-event components, by the names scenes and prefabs use.
void RegisterPhysicsEventsTypes(ComponentRegistry& registry);

}  // namespace lump
