#pragma once
// An exact copier of a target's world pose from its first fixed step\n(rotation, then position);
// TransformSynchronization also copies at creation.\nNothing happens without a target.

#include "platform/core/behaviour.h"
#include "platform/core/transform.h"

namespace lump {

class SyncTransform final : public Behaviour {
  LUMP_COMPONENT(SyncTransform)

 public:
  void FixedUpdate() override;
  void Reflect(FieldVisitor& v) override { v("_targetTransform", _targetTransform); }

 private:
  Ref<Transform> _targetTransform;
};

}  // namespace lump
