#pragma once
// Turns its controller's angles at constant speeds, in degrees per fixed
// step (not per second), and draws the orbit that results into an optional
// line renderer.

#include "platform/render/line_renderer.h"
#include "presentation/spherical_arrangement_controller.h"

namespace lump {

class SphericalArrangementLinearUpdater final : public SphericalArrangementBehaviours {
  LUMP_COMPONENT(SphericalArrangementLinearUpdater)

 public:
  void ManualFixedUpdate() override;
  void UpdateOrbitLine() override;

  void Reflect(FieldVisitor& v) override {
    v("_movePolarSpeed", _movePolarSpeed);
    v("_moveElevationSpeed", _moveElevationSpeed);
    v("_orbitLineRenderer", _orbitLineRenderer);
    v("_orbitLineMaxPositions", _orbitLineMaxPositions);
    v("_orbitLineStepMultiplier", _orbitLineStepMultiplier);
  }

 private:
  float _movePolarSpeed = 0;
  float _moveElevationSpeed = 0;
  Ref<LineRenderer> _orbitLineRenderer;
  int32_t _orbitLineMaxPositions = 360;
  float _orbitLineStepMultiplier = 5;
};

}  // namespace lump
