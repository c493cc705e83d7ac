/*
 * Turns polar and elevation angles into a pose on a sphere and into the points of an orbit line.
 * In each fixed step the listed updaters change the angles first, then the target is placed from
 * the result. Validation draws the orbit lines from the current angles before it places the
 * target.
 */
#include "presentation/spherical_arrangement_controller.h"

#include <cmath>

#include "platform/core/game_object.h"

namespace lump {
namespace {

// Degrees to radians as the placement works it: times pi, then over 180.
constexpr float kPi = 3.1415927f;
constexpr float kDegreesToRadians = 0.017453292f;
// How far above the target the point that fixes its up direction sits.
constexpr float kUpProbeDegrees = 0.01f;
// The probe lies about 0.000175 times the radius away, so radius 1 clears this limit easily; below
// a radius of about 0.057 the up vector becomes zero.
constexpr float kMinUpLength = 1e-5f;

// Span of an orbit in degrees: a full turn when its ends meet and it steps
// forward, fixed (0) when its ends meet otherwise.
struct OrbitSpan {
  float span;
  bool isFullTurn;
  bool isFixed;
};

// Adding a turn before the remainder makes the walk go forward through zero: from 350 to 10 gives
// 380 - 360 = 20 degrees. Equal ends give 0, which a full turn replaces with 360.
OrbitSpan SpanOf(float from, float to, float delta) {
  bool ends = from == to;
  OrbitSpan s{std::fmod(to - (from - 360.0f), 360.0f), ends && delta > 0, ends && delta <= 0};
  if (s.isFullTurn) s.span = 360;
  return s;
}

}  // namespace

Vector3 SphericalArrangementController::SphericalToCartesian(float radius, float polar,
                                                             float elevation) {
  float flat = radius * std::cos(elevation);
  return {flat * std::cos(polar), radius * std::sin(elevation), flat * std::sin(polar)};
}

std::vector<Vector3> SphericalArrangementController::GetOrbitPositions(
    float fromPolar, float toPolar, float deltaPolar, float fromElevation, float toElevation,
    float deltaElevation, int orbitLineMaxCount, bool) const {
  const OrbitSpan polar = SpanOf(fromPolar, toPolar, deltaPolar);
  const OrbitSpan elevation = SpanOf(fromElevation, toElevation, deltaElevation);
  const Vector3 center = Center();
  std::vector<Vector3> points;
  // d and e are offsets from the starting angles and advance together, tracing one path rather
  // than a grid.
  for (float d = 0, e = 0;;) {
    points.push_back(center + SphericalToCartesian(_radius, (d + fromPolar) * kDegreesToRadians,
                                                   (e + fromElevation) * kDegreesToRadians));
    // Checked after the push, so even a limit of 0 yields one point. It is also what ends the loop
    // when a step of 0 meets an open span.
    if (static_cast<int>(points.size()) >= orbitLineMaxCount) break;
    bool polarDone = d >= polar.span, elevationDone = e >= elevation.span;
    // When just one angle makes a full turn, it alone decides the end, and the other keeps
    // stepping until then.
    if (polar.isFullTurn && !elevation.isFullTurn) {
      if (polarDone) break;
    } else if (elevation.isFullTurn && !polar.isFullTurn) {
      if (elevationDone) break;
    } else if (polarDone && elevationDone) {
      break;
    }
    if (!polar.isFixed) d += deltaPolar;
    if (!elevation.isFixed) e += deltaElevation;
  }
  return points;
}

void SphericalArrangementController::OnValidate() {
  for (auto& behaviour : _sphericalArrangementBehaviours)
    if (behaviour) behaviour->UpdateOrbitLine();
  UpdateTransform();
}

void SphericalArrangementController::FixedUpdate() {
  for (auto& behaviour : _sphericalArrangementBehaviours)
    if (behaviour) behaviour->ManualFixedUpdate();
  // With the flag off the updaters still move the angles, but the target stays put.
  if (_enabledAutoUpdateTransform) UpdateTransform();
}

void SphericalArrangementController::UpdateTransform() {
  const float k = kPi / 180.0f;
  Vector3 p = SphericalToCartesian(_radius, _polar * k, _elevation * k);
  // Up comes from a second point slightly higher in elevation, so it stays defined at the poles,
  // where world up would be parallel to the outward direction.
  Vector3 q = SphericalToCartesian(_radius, _polar * k, (_elevation + kUpProbeDegrees) * k);
  Vector3 up = q - p;
  up = up.Magnitude() > kMinUpLength ? up.Normalized() : Vector3::Zero();
  if (Transform* target = _targetTransform.Get())
    target->SetPositionAndRotation(Center() + p, Quaternion::LookRotation(p, up));
}

// An override must call this first, or Controller() stays empty.
void SphericalArrangementBehaviours::Awake() {
  _sphericalArrangementController = gameObject().GetComponent<SphericalArrangementController>();
}

}  // namespace lump
