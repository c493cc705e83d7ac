#pragma once
// Rotations.

#include "platform/core/quaternion.h"
#include "platform/core/random.h"

namespace lump::QuaternionUtilities {

// Euler angles each uniform in [-180, 180] degrees, drawn x, y, z in turn.
Quaternion RandomQuaternion(Random& random);

}  // namespace lump::QuaternionUtilities
