/*
 * Keeps an object's direct children as a stack in child order, with an index marking the one shown
 * last. Awake hides and collects them, ActivateNext moves the index up and DisactivateCurrent
 * moves it down.
 */
#include "foundation/child_activation_stack_manager.h"

#include "platform/core/mathf.h"

namespace lump {

void ChildActivationStackManager::Awake() {
  Transform& t = transform();
  for (int i = 0; i < t.ChildCount(); ++i) {
    GameObject& child = t.GetChild(i).gameObject();
    child.SetActive(false);
    _poolList.emplace_back(child);
  }
}

GameObject* ChildActivationStackManager::ActivateNext() {
  // With two children the index goes from -1 to 0 to 1, then stays at 1.
  _currentActivatedIndex = Mathf::Clamp(_currentActivatedIndex + 1, 0, PoolCount() - 1);
  GameObject* child = _poolList[_currentActivatedIndex].Get();
  if (child) child->SetActive(true);
  return child;
}

void ChildActivationStackManager::DisactivateCurrent() {
  if (_currentActivatedIndex < 0) return;
  if (GameObject* child = _poolList[_currentActivatedIndex].Get()) child->SetActive(false);
  --_currentActivatedIndex;
}

}  // namespace lump
