#pragma once
// Reveals the children of its object one by one, like a stack: at creation
// every direct child is hidden; each ActivateNext shows the next one, and
// once the last is shown it stays the one returned.

#include <cstdint>
#include <vector>

#include "platform/core/game_object.h"

namespace lump {

class ChildActivationStackManager final : public Behaviour {
  LUMP_COMPONENT(ChildActivationStackManager)

 public:
  void Awake() override;

  int32_t PoolCount() const { return static_cast<int32_t>(_poolList.size()); }
  // The pool must not be empty.
  GameObject* ActivateNext();
  // Hides the child shown last, so the next ActivateNext shows it again.
  void DisactivateCurrent();

 private:
  std::vector<Ref<GameObject>> _poolList;
  int32_t _currentActivatedIndex = -1;
};

}  // namespace lump
