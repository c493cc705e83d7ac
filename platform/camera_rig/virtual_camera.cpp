/*
 * Each LateUpdate moves the rig's own transform toward a goal pose, then copies the pose and the
 * field of view to the camera. Position comes first: GoalPosition derives it from the follow
 * target, with FramingDistance for a group, and the aim is then taken from the new position. The
 * rig's transform holds the state between frames, so damping goes on from there and not from the
 * camera's pose.
 */
#include "platform/camera_rig/virtual_camera.h"

#include <cmath>

#include "platform/camera_rig/target_group.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace lump {
namespace {

// The share of the remaining way to cover this frame.
float Approach(float damping, float dt) {
  // Damping 0.5 and dt 0.25 give 1 - exp(-0.5) = 0.39; a negative dt counts as 0 and moves
  // nothing.
  return damping > 0 ? 1.0f - std::exp(-std::max(dt, 0.0f) / damping) : 1.0f;
}

}  // namespace

Camera* VirtualCamera::GetCamera() const {
  return _camera ? _camera.Get() : Camera::Main(world());
}

float VirtualCamera::FramingDistance(float radius) const {
  Camera* camera = GetCamera();
  float aspect = camera ? camera->Aspect() : 1.0f;
  float tanHalf = std::tan(_fieldOfView * 0.5f * Mathf::Deg2Rad);
  // The narrower side of the view decides; the sphere fills the given share of it.
  float t = std::min(tanHalf, tanHalf * aspect) * Mathf::Clamp(_groupFramingSize, 0.01f, 1.0f);
  // Radius 2 at 60 degrees, share 0.8 and an aspect of at least 1: t = 0.577 * 0.8 = 0.462, so the
  // distance is about 4.77.
  float distance = radius * std::sqrt(1 + t * t) / t;  // radius / sin(atan(t))
  return Mathf::Clamp(distance, _minimumDistance, _maximumDistance);
}

Vector3 VirtualCamera::GoalPosition(Vector3 current, Quaternion rotation) const {
  Transform* follow = _follow.Get();
  if (!follow) return current;
  if (const TargetGroup* group = follow->gameObject().GetComponent<TargetGroup>()) {
    std::optional<TargetGroup::Sphere> s = group->BoundingSphere();
    // With nobody to frame, the goal is the present position and the rig stays put.
    if (!s) return current;
    return s->center - (rotation * Vector3::Forward()) * FramingDistance(s->radius);
  }
  return follow->Position() + _followOffset;
}

void VirtualCamera::LateUpdate() {
  float dt = world().Time().DeltaTime();
  Transform& self = transform();
  Quaternion rotation = self.Rotation();
  Vector3 position = self.Position();
  position = Vector3::LerpUnclamped(position, GoalPosition(position, rotation),
                                    _snap ? 1.0f : Approach(_damping, dt));
  if (Transform* target = _lookAt.Get()) {
    Vector3 toTarget = target->Position() - position;
    // A target at the rig's own position gives no direction to face, so the rotation is kept.
    if (toTarget.SqrMagnitude() > 1e-10f)
      rotation = Quaternion::Slerp(rotation, Quaternion::LookRotation(toTarget),
                                   _snap ? 1.0f : Approach(_aimDamping, dt));
  }
  // Cleared only now, because position and aim both read it.
  _snap = false;
  self.SetPositionAndRotation(position, rotation);
  if (Camera* camera = GetCamera()) {
    camera->transform().SetPositionAndRotation(position, rotation);
    camera->SetFieldOfView(_fieldOfView);
  }
}

}  // namespace lump
