#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace lump {

// Switches the listed objects off at creation, in list order: content that
// the editor keeps visible for layout but the game reveals later.
class DisableObjectsOnAwake final : public Behaviour {
  LUMP_COMPONENT(DisableObjectsOnAwake)

 public:
  void Awake() override;
  void Reflect(FieldVisitor& v) override { v("_objects", _objects); }

 private:
  std::vector<Ref<GameObject>> _objects;
};

}  // namespace lump
