// Creating objects and finding them by tag. Each tag keeps the list of its
// objects, so a look-up by tag never walks the whole scene.
#include "platform/core/world.h"

namespace lump {

GameObject& World::NewObject(std::string name, Transform* parent, bool isTemplate) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name), isTemplate);
  GameObject& go = *owned;
  // The slot about to be filled is kept on the object, so destruction can swap the last object
  // into the gap without searching for it.
  go._worldIndex = static_cast<int>(_objects.size());
  _objects.push_back(std::move(owned));
  AddToTagList(go);
  if (parent) {
    go._transform->_parent = parent;
    parent->_children.push_back(go._transform);
  }
  // A root is refreshed as if under an active parent; a child takes its parent's state, so one
  // made under an inactive parent starts inactive.
  go.RefreshActive(parent ? parent->gameObject().ActiveInHierarchy() : true);
  return go;
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, false);
}

GameObject& World::CreateTemplate(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, true);
}

void World::AddToTagList(GameObject& go) {
  auto it = _tagged.find(go._tag);
  if (it == _tagged.end()) it = _tagged.emplace(go._tag, std::vector<GameObject*>()).first;
  go._tagIndex = static_cast<int>(it->second.size());
  it->second.push_back(&go);
}

void World::RemoveFromTagList(GameObject& go) {
  auto it = _tagged.find(go._tag);
  LUMP_ASSERT(it != _tagged.end() && go._tagIndex >= 0 &&
                  go._tagIndex < static_cast<int>(it->second.size()) &&
                  it->second[go._tagIndex] == &go,
              "an object missing from its tag's list");
  std::vector<GameObject*>& list = it->second;
  // The last object fills the gap, so removal needs no shifting but loses creation order: taking a
  // from [a, b, c] leaves [c, b], with c's index now 0. If go is itself the last, it is written
  // over itself and popped.
  list[go._tagIndex] = list.back();
  list[go._tagIndex]->_tagIndex = go._tagIndex;
  list.pop_back();
  go._tagIndex = -1;
}

void World::Retag(GameObject& go, std::string tag) {
  // The removal must come first: it looks up the list by the old tag, which the next line
  // overwrites.
  RemoveFromTagList(go);
  go._tag = std::move(tag);
  AddToTagList(go);
}

const std::vector<GameObject*>* World::Tagged(std::string_view tag) const {
  auto it = _tagged.find(tag);
  // RemoveFromTagList leaves an emptied list in place, so callers meet both null and an empty list
  // for a tag without objects.
  return it == _tagged.end() ? nullptr : &it->second;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  if (const auto* list = Tagged(tag))
    for (GameObject* o : *list)
      if (o->ActiveInHierarchy()) return o;
  return nullptr;
}

void World::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  if (const auto* list = Tagged(tag))
    for (GameObject* o : *list)
      if (o->ActiveInHierarchy()) out.push_back(o);
}

}  // namespace lump
