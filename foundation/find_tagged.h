#pragma once
// The one way to find a shared object of the scene (the game's controller,
// the lump, the income area, the crowd limits): by its tag (scene_tags.h)
// and the type wanted. Objects of one template reach each other through
// editor references instead; engine services through world().Find<T>().

#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace lump {

// The T on the first active object tagged `tag`, or on the nearest of its
// ancestors that has one (an area's behaviour sits above its tagged
// collider); null when no active object carries the tag or none has a T.
template <class T>
T* FindTagged(const World& world, std::string_view tag) {
  const GameObject* tagged = world.FindWithTag(tag);
  return tagged ? tagged->GetComponentInParent<T>() : nullptr;
}

}  // namespace lump
