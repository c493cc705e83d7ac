/*
 * Drives each angle from its own looping timer: the timer reports a rate, the handler adds the
 * phase offset, passes it through the curve and the triangle, and sets the controller's angle.
 * Awake must run before the first manual step, since it records the starting angles and creates
 * both timers. Handlers set start plus offset instead of adding to the current angle, so no error
 * builds up over the loops.
 */
#include "presentation/spherical_arrangement_ping_pong_updater.h"

#include <cmath>

#include "foundation/math_utilities.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace lump {
namespace {

// Rises from 0 to 1 over [0, 0.5] and falls back to 0 over [0.5, 1].
float Triangle(float v) {
  return MathUtilities::TableCurve(v, 0, 0.5f, 0.5f, 1);
}

// Orbit-line step for a swing of `range` degrees.
float StepOf(float range, float multiplier) {
  // A range of 10 with a multiplier of 5 steps by 0.5 degrees. Range 0 gives step 0, which the
  // orbit treats as a fixed angle.
  return (range > 0 ? 1 / range : 0) * multiplier;
}

}  // namespace

void SphericalArrangementPingPongUpdater::Awake() {
  // The base call finds the controller, which the next lines read for the starting angles.
  SphericalArrangementBehaviours::Awake();
  if (SphericalArrangementController* controller = Controller()) {
    _initialPolar = controller->Polar();
    _initialElevation = controller->Elevation();
  }
  _polarPingPongTimer =
      StartedTimer(_polarPingPongPeriod, &SphericalArrangementPingPongUpdater::OnPolarUpdate);
  _elevationPingPongTimer = StartedTimer(_elevationPingPongPeriod,
                                         &SphericalArrangementPingPongUpdater::OnElevationUpdate);
}

std::optional<Timer> SphericalArrangementPingPongUpdater::StartedTimer(
    float period, void (SphericalArrangementPingPongUpdater::*handler)(float)) {
  std::optional<Timer> timer(std::in_place, world().Time(), period);
  timer->EnabledLoop(true);
  // The callback holds this component's address, not the timer's, so returning the timer by value
  // leaves it valid.
  timer->OnUpdate.Add([this, handler](float rate) { (this->*handler)(rate); });
  timer->Start();
  return timer;
}

void SphericalArrangementPingPongUpdater::ManualFixedUpdate() {
  // Both timers exist even without a controller; the handlers do that check.
  _polarPingPongTimer->ManualFixedUpdate();
  _elevationPingPongTimer->ManualFixedUpdate();
}

void SphericalArrangementPingPongUpdater::OnPolarUpdate(float rate) {
  SphericalArrangementController* controller = Controller();
  if (!controller) return;
  // Folded onto the rising half, so the phase offset starts the swing part
  // way up, and the curve shapes the way up and the way back alike.
  float a = std::fmod(_initialPolarOffset + rate, 1.0f);
  if (a > 0.5f) a = 1 - a;
  // With offset 0.25 and rate 0.125, a is 0.375; an identity curve keeps it, the triangle gives
  // 0.75, and a range of 10 adds 7.5 degrees.
  controller->SetPolar(_initialPolar +
                       Triangle(_polarPingPongAnimationCurve.Evaluate(a)) * _movePolarRange);
}

void SphericalArrangementPingPongUpdater::OnElevationUpdate(float rate) {
  SphericalArrangementController* controller = Controller();
  if (!controller) return;
  // Not folded, unlike the polar phase: the curve is read over the whole 0 to 1, so its second
  // half shapes the way back.
  float a = std::fmod(_initialElevationOffset + rate, 1.0f);
  controller->SetElevation(_initialElevation +
                           Triangle(_elevationPingPongAnimationCurve.Evaluate(a)) *
                               _moveElevationRange);
}

void SphericalArrangementPingPongUpdater::UpdateOrbitLine() {
  LineRenderer* line = _orbitLineRenderer.Get();
  auto* controller = gameObject().GetComponent<SphericalArrangementController>();
  if (!line || !controller) return;
  float polar = controller->Polar(), elevation = controller->Elevation();
  // Both angles step together, so the line runs diagonally from the current angles to the far ends
  // of both ranges.
  line->SetPositions(controller->GetOrbitPositions(
      polar, polar + _movePolarRange, StepOf(_movePolarRange, _orbitLineStepMultiplier), elevation,
      elevation + _moveElevationRange, StepOf(_moveElevationRange, _orbitLineStepMultiplier),
      _orbitLineMaxPositions, false));
}

}  // namespace lump
