#pragma once
// How a service installed after objects exist finds the components it tracks:
// those that would already have had OnEnable.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace lump {

// Calls `visit(Component&)` for every enabled component of every active object.
template <class Visit>
void ForEachEnabledComponent(World& world, Visit&& visit) {
  for (int i = 0; i < world.GameObjectCount(); ++i) {
    GameObject& go = world.GameObjectAt(i);
    if (!go.ActiveInHierarchy()) continue;
    for (int c = 0; c < go.ComponentCount(); ++c) {
      Component& comp = go.ComponentAt(c);
      if (comp.Enabled()) visit(comp);
    }
  }
}

}  // namespace lump
