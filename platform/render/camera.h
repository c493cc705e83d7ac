#pragma once
// A perspective camera looking along its transform's forward (+z), with +y
// up and +x right on screen. Screen points are pixels from the bottom-left
// corner of the render system's screen.

#include "platform/core/behaviour.h"
#include "platform/core/matrix4x4.h"
#include "platform/core/ray.h"

namespace lump {

class Camera final : public Behaviour {
  LUMP_COMPONENT(Camera)

 public:
  // The first enabled camera tagged "MainCamera", or null. Needs the
  // world's RenderSystem.
  static Camera* Main(World& world);

  float FieldOfView() const { return _fieldOfView; }  // vertical, degrees
  void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
  float NearClipPlane() const { return _nearClipPlane; }
  void SetNearClipPlane(float d) { _nearClipPlane = d; }
  float FarClipPlane() const { return _farClipPlane; }
  void SetFarClipPlane(float d) { _farClipPlane = d; }
  Color BackgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(Color c) { _backgroundColor = c; }

  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const { return static_cast<float>(PixelWidth()) / PixelHeight(); }

  // World to camera space (the camera's own axes, +z forward).
  Matrix4x4 WorldToCameraMatrix() const;
  // World to OpenGL eye space (-z forward) and the clip-space projection.
  Matrix4x4 ViewMatrix() const;
  Matrix4x4 ProjectionMatrix() const;

  // A ray from the near plane through `screenPoint` (x, y in pixels; z unused).
  Ray ScreenPointToRay(Vector3 screenPoint) const;
  // Pixels from the bottom-left; z is the distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 worldPoint) const;

  void Reflect(FieldVisitor& v) override {
    v("fieldOfView", _fieldOfView);
    v("nearClipPlane", _nearClipPlane);
    v("farClipPlane", _farClipPlane);
    v("backgroundColor", _backgroundColor);
  }
  void OnEnable() override;
  void OnDisable() override;

 private:
  float _fieldOfView = 60.0f;
  float _nearClipPlane = 0.3f;
  float _farClipPlane = 1000.0f;
  Color _backgroundColor{0.53f, 0.72f, 0.9f, 1.0f};
};

}  // namespace lump
