// Destruction, at once or queued to the end of the frame: OnDisable for the
// subtree, then OnDestroy parents first, then the objects are freed.
#include "platform/core/world.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace lump {

void World::Destroy(Object& target) {
  if (auto* go = dynamic_cast<GameObject*>(&target)) {
    if (go->_destroyQueued) return;
    go->_destroyQueued = true;
  }
  _destroyQueue.emplace_back(&target);
}

void World::DestroyImmediate(Object& target) {
  if (auto* go = dynamic_cast<GameObject*>(&target))
    DestroyNow(*go);
  else if (auto* c = dynamic_cast<Component*>(&target))
    DestroyComponentNow(*c);
}

void World::DestroyComponentNow(Component& c) {
  if (c._destroyed || ComponentCast<Transform>(c)) return;  // a transform goes with its object
  c._destroyed = true;
  Sleep(c);
  if (c._awoken) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
  auto& comps = c._gameObject->_components;
  comps.erase(std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &c; }));
}

void World::DestroyNow(GameObject& go) {
  if (go._destroyed) return;
  // OnDisable for the whole subtree first, as its parent goes inactive...
  go._destroyed = true;
  go.RefreshActive(false);
  // ...then OnDestroy for every object, parents first, children freed first.
  auto destroyTree = [&](auto& self, GameObject& g) -> void {
    g._destroyed = true;
    for (size_t i = 0; i < g._components.size(); ++i) {
      Component& c = *g._components[i];
      c._destroyed = true;
      if (c._awoken) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    while (g._transform->ChildCount() > 0) {
      GameObject& child = g._transform->GetChild(g._transform->ChildCount() - 1).gameObject();
      self(self, child);
    }
    g._transform->Detach();
    RemoveFromTagList(g);
    int index = g._worldIndex;
    std::swap(_objects[index], _objects.back());
    _objects[index]->_worldIndex = index;
    std::unique_ptr<GameObject> doomed = std::move(_objects.back());
    _objects.pop_back();
    // Freed here; Ref handles to it read null from now on.
  };
  destroyTree(destroyTree, go);
}

void World::FlushDestroys() {
  // Destroy callbacks may queue more destruction: drain until empty.
  while (!_destroyQueue.empty()) {
    std::vector<Ref<Object>> queue;
    queue.swap(_destroyQueue);
    for (auto& r : queue)
      if (Object* o = r.Get()) DestroyImmediate(*o);
  }
}

}  // namespace lump
