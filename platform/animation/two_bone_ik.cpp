#include "platform/animation/two_bone_ik.h"

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/transform.h"

namespace lump {
namespace {

float AngleBetween(Vector3 a, Vector3 b) {
  float d = Vector3::Dot(a.Normalized(), b.Normalized());
  return std::acos(Mathf::Clamp(d, -1.0f, 1.0f));
}

// The bend plane's normal; a straight limb bends about the upper bone's right axis.
Vector3 BendAxis(const Transform& upper, Vector3 toEnd, Vector3 toMiddle) {
  Vector3 axis = Vector3::Cross(toEnd, toMiddle);
  if (axis.Magnitude() > 1e-6f) return axis.Normalized();
  axis = Vector3::Cross(toEnd, upper.Rotation() * Vector3::Forward());
  if (axis.Magnitude() > 1e-6f) return axis.Normalized();
  return (upper.Rotation() * Vector3::Right()).Normalized();
}

}  // namespace

void SolveTwoBoneIK(Transform& upper, Transform& middle, const Transform& end, Vector3 target,
                    float weight) {
  weight = Mathf::Clamp01(weight);
  if (weight <= 0) return;
  Vector3 a = upper.Position(), b = middle.Position(), c = end.Position();
  float upperLength = (b - a).Magnitude(), lowerLength = (c - b).Magnitude();
  if (upperLength < 1e-6f || lowerLength < 1e-6f) return;
  float reach = Mathf::Clamp((target - a).Magnitude(), 1e-4f, upperLength + lowerLength - 1e-4f);

  // Angles now and wanted, at the upper joint (between a->c and a->b) and at
  // the middle joint (between b->a and b->c), by the law of cosines.
  float upperNow = AngleBetween(c - a, b - a), middleNow = AngleBetween(a - b, c - b);
  auto cosine = [](float opposite, float s1, float s2) {
    return std::acos(
        Mathf::Clamp((s1 * s1 + s2 * s2 - opposite * opposite) / (2 * s1 * s2), -1.0f, 1.0f));
  };
  float upperWanted = cosine(lowerLength, upperLength, reach);
  float middleWanted = cosine(reach, upperLength, lowerLength);

  Vector3 bend = BendAxis(upper, c - a, b - a);
  Quaternion upperRotation = upper.Rotation(), middleRotation = middle.Rotation();
  Quaternion upperLocal = upper.LocalRotation(), middleLocal = middle.LocalRotation();
  // Open or close the middle joint, then turn the upper joint so the limb's
  // new reach points at the target.
  Quaternion openUpper = Quaternion::AngleAxis((upperWanted - upperNow) * Mathf::Rad2Deg, bend);
  Quaternion openMiddle = Quaternion::AngleAxis((middleWanted - middleNow) * Mathf::Rad2Deg, bend);
  upper.SetRotation(openUpper * upperRotation);
  middle.SetRotation(openMiddle * openUpper * middleRotation);
  Vector3 newEnd = end.Position();
  upper.SetRotation(Quaternion::FromToRotation(newEnd - a, target - a) * upper.Rotation());

  if (weight < 1) {
    upper.SetLocalRotation(Quaternion::Slerp(upperLocal, upper.LocalRotation(), weight));
    middle.SetLocalRotation(Quaternion::Slerp(middleLocal, middle.LocalRotation(), weight));
  }
}

}  // namespace lump
