/*
 * Fits a square orthographic light view to the ground in sight. Five view rays are dropped onto y
 * = 0, and their mean and farthest distance give a circle around them. Its centre is then snapped
 * to the shadow map's texel grid, which needs both the radius (it sets the texel's size) and the
 * light's rotation (it sets the grid's axes), so those come first.
 */
#include "platform/render/sun_shadow.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"

namespace lump {
namespace {

// Where a view ray meets the ground, or the point `reach` along it seen
// from above when it never does within that distance.
Vector3 OnGround(const Ray& ray, float reach) {
  float along = reach;
  // The bound keeps level and rising rays out of the division. From y = 10 with direction.y = -0.5
  // the ground is 20 along.
  if (ray.direction.y < -1e-4f) along = std::min(reach, -ray.origin.y / ray.direction.y);
  Vector3 p = ray.origin + ray.direction * along;
  return {p.x, 0, p.z};
}

}  // namespace

ShadowState SunShadow(const Camera& camera, int screenWidth, int screenHeight,
                      Vector3 lightDirection, const SunShadowSettings& settings) {
  const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
  const float reach = settings.maxRadius * 2;
  Vector3 corners[5] = {OnGround(camera.ScreenPointToRay({0, 0, 0}), reach),
                        OnGround(camera.ScreenPointToRay({w, 0, 0}), reach),
                        OnGround(camera.ScreenPointToRay({0, h, 0}), reach),
                        OnGround(camera.ScreenPointToRay({w, h, 0}), reach),
                        OnGround(camera.ScreenPointToRay({w / 2, h / 2, 0}), reach)};
  Vector3 centre;
  for (const Vector3& c : corners) centre = centre + c * 0.2f;
  float radius = 0;
  for (const Vector3& c : corners) radius = std::max(radius, (c - centre).Magnitude());
  // With the defaults, a farthest corner 20 m away gives 24, and one beyond 41 m is held to 45.
  radius = std::min(radius + settings.casterHeight, settings.maxRadius);

  Vector3 forward = lightDirection.Normalized();
  if (forward == Vector3::Zero()) forward = Vector3::Down();
  // A look rotation needs an up that is not parallel to its forward.
  Vector3 up = std::fabs(forward.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
  Quaternion rotation = Quaternion::LookRotation(forward, up);
  // Whole texels across the light's view.
  float texel = 2 * radius / static_cast<float>(settings.mapSize);
  // Radius 32 and 1024 texels make a texel 0.0625 wide, so a local x of 1.30 (20.8 texels) becomes
  // 1.3125 (21). Local z stays as it is, since moving along the light shifts no texel.
  Vector3 local = Quaternion::Inverse(rotation) * centre;
  local.x = std::round(local.x / texel) * texel;
  local.y = std::round(local.y / texel) * texel;
  centre = rotation * local;

  float depth = radius * 2 + settings.casterHeight * 2;
  // The centre lies halfway through the depth: radius 24 and casters of 4 give a depth of 56, with
  // the eye 28 back.
  Vector3 eye = centre - forward * (depth * 0.5f);
  Matrix4x4 view =
      Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS(eye, rotation, Vector3::One()).Inverse();
  ShadowState s;
  s.viewProjection = Matrix4x4::Orthographic(-radius, radius, -radius, radius, 0.05f, depth) * view;
  s.strength = settings.strength;
  return s;
}

}  // namespace lump
