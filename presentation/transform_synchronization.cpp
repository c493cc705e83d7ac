/*
 * Copy serves creation and fixed steps alike, and leaves the pose untouched without a target.
 */
#include "presentation/transform_synchronization.h"

#include "platform/core/game_object.h"

namespace lump {

void TransformSynchronization::Copy() {
  if (Transform* target = _targetTransform.Get())
    transform().SetPositionAndRotation(target->Position(), target->Rotation());
}

}  // namespace lump
