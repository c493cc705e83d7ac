/*
 * Adds a fixed amount to both controller angles on each manual step, and draws the orbit from the
 * angles held when the line is updated.
 */
#include "presentation/spherical_arrangement_linear_updater.h"

#include <cmath>

#include "platform/core/game_object.h"

namespace lump {

void SphericalArrangementLinearUpdater::ManualFixedUpdate() {
  SphericalArrangementController* controller = Controller();
  if (!controller) return;
  controller->AddPolar(_movePolarSpeed);
  controller->AddElevation(_moveElevationSpeed);
}

void SphericalArrangementLinearUpdater::UpdateOrbitLine() {
  LineRenderer* line = _orbitLineRenderer.Get();
  auto* controller = gameObject().GetComponent<SphericalArrangementController>();
  if (!line || !controller) return;
  float polar = controller->Polar(), elevation = controller->Elevation();
  // Passing equal ends asks for a full turn if the step is positive, hence the absolute speeds: -1
  // times 5 still steps by 5. Zero speed leaves that angle fixed.
  line->SetPositions(controller->GetOrbitPositions(
      polar, polar, std::fabs(_movePolarSpeed) * _orbitLineStepMultiplier, elevation, elevation,
      _orbitLineStepMultiplier * std::fabs(_moveElevationSpeed), _orbitLineMaxPositions, true));
}

}  // namespace lump
