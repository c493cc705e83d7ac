#pragma once
// Swings its controller's angles back and forth around their values at
// creation: each angle follows a looping timer whose rate, shaped by an
// editor curve, runs up and back down a triangle of the angle's range.
// Draws the swept patch of the sphere into an optional line renderer.

#include <optional>

#include "foundation/timer.h"
#include "platform/core/animation_curve.h"
#include "platform/render/line_renderer.h"
#include "presentation/spherical_arrangement_controller.h"

namespace lump {

class SphericalArrangementPingPongUpdater final : public SphericalArrangementBehaviours {
  LUMP_COMPONENT(SphericalArrangementPingPongUpdater)

 public:
  void Awake() override;
  void ManualFixedUpdate() override;
  void UpdateOrbitLine() override;

  void Reflect(FieldVisitor& v) override {
    v("_movePolarRange", _movePolarRange);
    v("_polarPingPongAnimationCurve", _polarPingPongAnimationCurve);
    v("_polarPingPongPeriod", _polarPingPongPeriod);
    v("_initialPolarOffset", _initialPolarOffset);
    v("_moveElevationRange", _moveElevationRange);
    v("_elevationPingPongAnimationCurve", _elevationPingPongAnimationCurve);
    v("_elevationPingPongPeriod", _elevationPingPongPeriod);
    v("_initialElevationOffset", _initialElevationOffset);
    v("_orbitLineRenderer", _orbitLineRenderer);
    v("_orbitLineMaxPositions", _orbitLineMaxPositions);
    v("_orbitLineStepMultiplier", _orbitLineStepMultiplier);
  }

 private:
  void OnPolarUpdate(float rate);
  void OnElevationUpdate(float rate);
  std::optional<Timer> StartedTimer(float period,
                                    void (SphericalArrangementPingPongUpdater::*handler)(float));

  float _movePolarRange = 10;
  AnimationCurve _polarPingPongAnimationCurve = AnimationCurve::Linear(0, 0, 1, 1);
  float _polarPingPongPeriod = 1;
  float _initialPolarOffset = 0;
  float _moveElevationRange = 10;
  AnimationCurve _elevationPingPongAnimationCurve = AnimationCurve::Linear(0, 0, 1, 1);
  float _elevationPingPongPeriod = 1;
  float _initialElevationOffset = 0;
  Ref<LineRenderer> _orbitLineRenderer;
  int32_t _orbitLineMaxPositions = 360;
  float _orbitLineStepMultiplier = 5;
  std::optional<Timer> _polarPingPongTimer;
  std::optional<Timer> _elevationPingPongTimer;
  float _initialPolar = 0;
  float _initialElevation = 0;
};

}  // namespace lump
