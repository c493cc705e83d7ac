#pragma once
// Look-ups over scene objects and their behaviours. The results are for the
// current call; keep a Ref to hold one longer.

#include <string_view>
#include <vector>

#include "platform/core/game_object.h"

namespace lump {

namespace ComponentUtilities {

// The T on the object of `t`, else on its parent, and so on up to the top.
template <class T>
T* FindInParents(const Transform& t) {
  return t.gameObject().GetComponentInParent<T>();
}

}  // namespace ComponentUtilities

namespace SceneObjectUtilities {

// The T of each object in order, skipping objects without one.
template <class T>
std::vector<T*> FilterComponents(const std::vector<GameObject*>& gameObjects) {
  std::vector<T*> found;
  for (GameObject* go : gameObjects)
    if (T* t = go->GetComponent<T>()) found.push_back(t);
  return found;
}

// The first direct child, in child order, whose tag is exactly `needleTag`.
inline GameObject* FindChildByTag(const GameObject& obj, std::string_view needleTag) {
  const Transform& t = obj.transform();
  for (int i = 0; i < t.ChildCount(); ++i)
    if (t.GetChild(i).gameObject().CompareTag(needleTag)) return &t.GetChild(i).gameObject();
  return nullptr;
}

}  // namespace SceneObjectUtilities

}  // namespace lump
