#pragma once
// Drives a camera (the main camera unless one is set) after every frame's
// LateUpdate, from its own transform's pose:
//
// - follow a TargetGroup (the follow target's object carries one): keeps
//   the group's bounding sphere in view from this object's fixed angle,
//   moving back along its forward so the sphere fills groupFramingSize of
//   the narrower side of the view; the camera pulls back as radii grow.
// - follow a plain transform: stays at its position plus followOffset.
// - lookAt: turns to face that transform.
//
// Position and aim approach their goals with damping: each frame they
// cover 1 - exp(-dt / damping) of the remaining way (damping in seconds of
// game time, 0 for none), so the pace does not depend on the frame rate.
// The first update, and the one after SnapToTargets, goes there at once.

#include "platform/core/behaviour.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"

namespace lump {

class VirtualCamera final : public Behaviour {
  LUMP_COMPONENT(VirtualCamera)

 public:
  Transform* GetFollow() const { return _follow.Get(); }
  void SetFollow(Transform* target) { _follow = target; }
  Transform* GetLookAt() const { return _lookAt.Get(); }
  void SetLookAt(Transform* target) { _lookAt = target; }
  Camera* GetCamera() const;
  void SetCamera(Camera* camera) { _camera = camera; }

  Vector3 FollowOffset() const { return _followOffset; }
  void SetFollowOffset(Vector3 offset) { _followOffset = offset; }
  float FieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
  float Damping() const { return _damping; }
  void SetDamping(float seconds) { _damping = seconds; }
  float AimDamping() const { return _aimDamping; }
  void SetAimDamping(float seconds) { _aimDamping = seconds; }
  float GroupFramingSize() const { return _groupFramingSize; }
  void SetGroupFramingSize(float share) { _groupFramingSize = share; }

  // The next update goes straight to its goals.
  void SnapToTargets() { _snap = true; }
  // How far from a sphere of `radius` the camera stands to frame it.
  float FramingDistance(float radius) const;

  void LateUpdate() override;

  void Reflect(FieldVisitor& v) override {
    v("camera", _camera);
    v("follow", _follow);
    v("lookAt", _lookAt);
    v("followOffset", _followOffset);
    v("fieldOfView", _fieldOfView);
    v("damping", _damping);
    v("aimDamping", _aimDamping);
    v("groupFramingSize", _groupFramingSize);
    v("minimumDistance", _minimumDistance);
    v("maximumDistance", _maximumDistance);
  }

 private:
  Vector3 GoalPosition(Vector3 current, Quaternion rotation) const;

  Ref<Camera> _camera;
  Ref<Transform> _follow;
  Ref<Transform> _lookAt;
  Vector3 _followOffset{0, 5, -10};
  float _fieldOfView = 60;
  float _damping = 0.5f;
  float _aimDamping = 0;
  float _groupFramingSize = 0.8f;
  float _minimumDistance = 1;
  float _maximumDistance = 1000;
  bool _snap = true;
};

}  // namespace lump
