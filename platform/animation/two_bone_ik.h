#pragma once
// Two-bone inverse kinematics for arms and legs: turns the upper and middle
// bones so that the end bone reaches a target, bending in the plane the limb
// already bends in. A target out of reach stretches the limb towards it.

#include "platform/core/quaternion.h"
#include "platform/core/vector.h"

namespace lump {

class Transform;

// `weight` in [0, 1] blends from the animated pose (0) to the solved one (1).
void SolveTwoBoneIK(Transform& upper, Transform& middle, const Transform& end, Vector3 target,
                    float weight);

}  // namespace lump
