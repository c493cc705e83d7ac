/*
 * Reads the target's world position and rotation at call time and writes both together, so no
 * smoothing, offset or earlier pose plays a part.
 */
#include "presentation/transform_copiers.h"

#include "platform/core/game_object.h"

namespace lump {

void TransformSynchronization::Copy() {
  if (Transform* target = _targetTransform.Get())
    transform().SetPositionAndRotation(target->Position(), target->Rotation());
}

void SyncTransform::FixedUpdate() {
  if (Transform* target = _targetTransform.Get())
    transform().SetPositionAndRotation(target->Position(), target->Rotation());
}

}  // namespace lump
