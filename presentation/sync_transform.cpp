/*
 * Copies the target's world position and rotation onto this object, leaving its scale alone.
 */
#include "presentation/sync_transform.h"

#include "platform/core/game_object.h"

namespace lump {

void SyncTransform::FixedUpdate() {
  if (Transform* target = _targetTransform.Get())
    transform().SetPositionAndRotation(target->Position(), target->Rotation());
}

}  // namespace lump
