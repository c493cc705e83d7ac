#pragma once
// The income area, where the lump cashes in what it carries.

#include "foundation/physics_events/collision_event_handlers_broadcast.h"

namespace lump {

// Marks the income area. Its collider object, tagged "IncomeBounds", sits
// two levels below the object that has this behaviour.
class IncomeBounds final : public Behaviour {
  LUMP_COMPONENT(IncomeBounds)

 public:
  // For the collider object `obj`: its grandparent's IncomeBounds, only when `obj` carries the tag.
  static bool TryGetComponentWithTag(const GameObject& obj, IncomeBounds*& incomeBounds);
};

}  // namespace lump
