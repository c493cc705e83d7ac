#pragma once
// An exact copier of a target's world pose, at creation and every fixed step
// (position, then rotation); SyncTransform starts only at the first fixed
// step. Nothing happens without a target.

#include "platform/core/behaviour.h"
#include "platform/core/transform.h"

namespace lump {

class TransformSynchronization final : public Behaviour {
  LUMP_COMPONENT(TransformSynchronization)

 public:
  void Awake() override { Copy(); }
  void FixedUpdate() override { Copy(); }
  void Reflect(FieldVisitor& v) override { v("_targetTransform", _targetTransform); }

 private:
  void Copy();
  Ref<Transform> _targetTransform;
};

}  // namespace lump
