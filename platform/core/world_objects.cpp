// Creating objects and finding them by tag.
#include "platform/core/world.h"

namespace lump {

GameObject& World::NewObject(std::string name, Transform* parent, bool isTemplate) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name), isTemplate);
  GameObject& go = *owned;
  go._worldIndex = static_cast<int>(_objects.size());
  _objects.push_back(std::move(owned));
  if (parent) {
    go._transform->_parent = parent;
    parent->_children.push_back(go._transform);
  }
  go.RefreshActive(parent ? parent->gameObject().ActiveInHierarchy() : true);
  return go;
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, false);
}

GameObject& World::CreateTemplate(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, true);
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (auto& o : _objects)
    if (o->ActiveInHierarchy() && o->CompareTag(tag)) return o.get();
  return nullptr;
}

void World::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  for (auto& o : _objects)
    if (o->ActiveInHierarchy() && o->CompareTag(tag)) out.push_back(o.get());
}

}  // namespace lump
