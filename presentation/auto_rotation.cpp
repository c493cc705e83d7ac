/*
 * Multiplies the step's turn onto the right of the local rotation, which keeps it about the
 * object's own axes.
 */
#include "presentation/auto_rotation.h"

#include "platform/core/game_object.h"

namespace lump {

void AutoRotation::FixedUpdate() {
  transform().SetLocalRotation(transform().LocalRotation() *
                               Quaternion::Euler(_deltaRotationDegree));
}

}  // namespace lump
