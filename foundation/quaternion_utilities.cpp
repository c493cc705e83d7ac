/*
 * Turns one random vector of Euler angles into a rotation, drawing from the caller's generator.
 */
#include "foundation/quaternion_utilities.h"

#include "foundation/vector3_utilities.h"

namespace lump::QuaternionUtilities {

Quaternion RandomQuaternion(Random& random) {
  return Quaternion::Euler(Vector3Utilities::RandomRange(-180.0f, 180.0f, random));
}

}  // namespace lump::QuaternionUtilities
