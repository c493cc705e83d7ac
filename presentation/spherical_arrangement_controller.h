#pragma once
// Places one object on a sphere from spherical coordinates (polar angle
// from +x towards +z, elevation above the ground plane, radius), facing
// outward, and drives the updaters that move those coordinates. The sphere
// is centred on the world origin, or on `_center` when a scene gives one
// (the stage of a level need not sit at the origin). Scenes use it for
// clouds and birds circling the stage.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/transform.h"

namespace lump {

class SphericalArrangementBehaviours;

class SphericalArrangementController final : public Behaviour {
  LUMP_COMPONENT(SphericalArrangementController)

 public:
  float Polar() const { return _polar; }
  float Elevation() const { return _elevation; }
  void AddPolar(float delta) { _polar += delta; }
  void SetPolar(float polar) { _polar = polar; }
  void AddElevation(float delta) { _elevation += delta; }
  void SetElevation(float elevation) { _elevation = elevation; }
  void EnabledAutoUpdateTransform(bool flag) { _enabledAutoUpdateTransform = flag; }

  // Angles in radians.
  static Vector3 SphericalToCartesian(float radius, float polar, float elevation);
  // The sphere's centre in the world.
  Vector3 Center() const { return _center ? _center->Position() : Vector3{}; }
  // Points along the orbit (world positions), angles in degrees. A span whose two ends meet is a
  // full turn when its step is positive and a fixed angle otherwise. At most `orbitLineMaxCount`
  // points (and always at least one). `isFill` is kept for the callers' sake and changes nothing.
  std::vector<Vector3> GetOrbitPositions(float fromPolar, float toPolar, float deltaPolar,
                                         float fromElevation, float toElevation,
                                         float deltaElevation, int orbitLineMaxCount,
                                         bool isFill) const;

  // After the fields are set (scene load): the updaters draw their orbit
  // lines and the target takes its place.
  void OnValidate();
  void Start() override { OnValidate(); }
  void FixedUpdate() override;

  void Reflect(FieldVisitor& v) override {
    v("_targetTransform", _targetTransform);
    v("_polar", _polar);
    v("_elevation", _elevation);
    v("_radius", _radius);
    v("_enabledAutoUpdateTransform", _enabledAutoUpdateTransform);
    v("_sphericalArrangementBehaviours", _sphericalArrangementBehaviours);
    v("_center", _center);
  }

 private:
  void UpdateTransform();

  Ref<Transform> _targetTransform;
  float _polar = 0.01f;
  float _elevation = 0.01f;
  float _radius = 1;
  bool _enabledAutoUpdateTransform = true;
  std::vector<Ref<SphericalArrangementBehaviours>> _sphericalArrangementBehaviours;
  Ref<Transform> _center;
};

// Base of the updaters a controller drives; finds the controller on its own
// object at creation.
class SphericalArrangementBehaviours : public Behaviour {
 public:
  void Awake() override;
  virtual void ManualFixedUpdate() {}
  virtual void UpdateOrbitLine() {}

 protected:
  SphericalArrangementController* Controller() const {
    return _sphericalArrangementController.Get();
  }

 private:
  Ref<SphericalArrangementController> _sphericalArrangementController;
};

}  // namespace lump
