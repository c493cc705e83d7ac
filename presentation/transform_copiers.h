#pragma once
// Two exact copiers of a target's world pose, differing only in when they
// start: TransformSynchronization copies at creation too (position, then
// rotation); SyncTransform only from its first fixed step (rotation, then
// position). Neither does anything without a target.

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

class SyncTransform final : public Behaviour {
  LUMP_COMPONENT(SyncTransform)

 public:
  void FixedUpdate() override;
  void Reflect(FieldVisitor& v) override { v("_targetTransform", _targetTransform); }

 private:
  Ref<Transform> _targetTransform;
};

}  // namespace lump
