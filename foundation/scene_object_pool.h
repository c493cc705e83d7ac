#pragma once
// A fixed pool of copies of one template, handed out strictly in turn: a
// caller that needs more objects at once than the pool holds reuses the
// oldest. The pool never grows; its copies live under one root object until
// DestroyPool or the end of the scene.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/core/world.h"

namespace lump {

template <class T>
requires std::is_base_of_v<Component, T>
class SceneObjectPool {
 public:
  SceneObjectPool(T& spawnObject, int32_t poolNum)
      : _rootObj(spawnObject.world().CreateGameObject()) {
    World& world = spawnObject.world();
    _poolObjects.reserve(poolNum > 0 ? poolNum : 0);
    for (int32_t i = 0; i < poolNum; ++i) {
      T& copy = world.Instantiate(spawnObject);
      copy.transform().SetParent(&_rootObj->transform(), true);
      _poolObjects.emplace_back(copy);
    }
  }

  // Null for an empty pool (or a pooled object destroyed by someone else).
  T* PickObject() {
    if (_poolObjects.empty()) return nullptr;
    T* picked = _poolObjects[_currentPickIndex].Get();
    _currentPickIndex = (_currentPickIndex + 1) % static_cast<int32_t>(_poolObjects.size());
    return picked;
  }

  // Destroys every object under the root at the end of the frame; the list keeps its
  // (then empty) handles.
  void DestroyObjects() {
    if (!_rootObj) return;
    Transform& root = _rootObj->transform();
    for (int i = 0; i < root.ChildCount(); ++i) root.world().Destroy(root.GetChild(i).gameObject());
  }

  // Destroys the root and with it every copy, at the end of the frame.
  void DestroyPool() {
    if (_rootObj) _rootObj->world().Destroy(*_rootObj);
  }

  const std::vector<Ref<T>>& PoolObjects() const { return _poolObjects; }
  GameObject* RootObj() const { return _rootObj.Get(); }

 private:
  Ref<GameObject> _rootObj;
  int32_t _currentPickIndex = 0;
  std::vector<Ref<T>> _poolObjects;
};

}  // namespace lump
