#include "platform/render/camera.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/render/render_system.h"

namespace lump {
namespace {

// Without a render system there is no screen; assume the default portrait one.
constexpr int kDefaultWidth = 540, kDefaultHeight = 960;

}  // namespace

Camera* Camera::Main(World& world) {
  RenderSystem* system = world.Find<RenderSystem>();
  return system ? system->MainCamera() : nullptr;
}

int Camera::PixelWidth() const {
  RenderSystem* system = world().Find<RenderSystem>();
  return system ? system->ScreenWidth() : kDefaultWidth;
}

int Camera::PixelHeight() const {
  RenderSystem* system = world().Find<RenderSystem>();
  return system ? system->ScreenHeight() : kDefaultHeight;
}

// The camera's scale never distorts the view: only position and rotation count.
Matrix4x4 Camera::WorldToCameraMatrix() const {
  const Transform& t = transform();
  return Matrix4x4::Rotate(Quaternion::Inverse(t.Rotation())) * Matrix4x4::Translate(-t.Position());
}

Matrix4x4 Camera::ViewMatrix() const {
  return Matrix4x4::Scale({1, 1, -1}) * WorldToCameraMatrix();
}

Matrix4x4 Camera::ProjectionMatrix() const {
  return Matrix4x4::Perspective(_fieldOfView, Aspect(), _nearClipPlane, _farClipPlane);
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
  float halfHeight = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
  float ndcX = 2.0f * screenPoint.x / PixelWidth() - 1.0f;
  float ndcY = 2.0f * screenPoint.y / PixelHeight() - 1.0f;
  // In camera space the point lies at depth 1 on this direction.
  Vector3 local{ndcX * halfHeight * Aspect(), ndcY * halfHeight, 1.0f};
  Vector3 direction = transform().Rotation() * local;
  return Ray(transform().Position() + direction * _nearClipPlane, direction);
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
  Vector3 p = WorldToCameraMatrix().MultiplyPoint3x4(worldPoint);
  float halfHeight = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
  float ndcX = p.x / (p.z * halfHeight * Aspect());
  float ndcY = p.y / (p.z * halfHeight);
  return {(ndcX + 1.0f) * 0.5f * PixelWidth(), (ndcY + 1.0f) * 0.5f * PixelHeight(), p.z};
}

}  // namespace lump
