#pragma once
// 4x4 float matrix, column-major as OpenGL ES expects: m[column * 4 + row].

#include "platform/core/quaternion.h"

namespace lump {

struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 Identity() { return {}; }
  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 s);
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  // OpenGL clip space: right-handed view looking down -z, depth to [-1, 1].
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float zNear,
                                float zFar);

  float& operator()(int row, int col) { return m[col * 4 + row]; }
  float operator()(int row, int col) const { return m[col * 4 + row]; }
  Vector4 Column(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }

  Matrix4x4 Inverse() const;
  Matrix4x4 Transpose() const;
  // Full projective transform with the divide by w.
  Vector3 MultiplyPoint(Vector3 p) const;
  // Affine transform: ignores the projective row.
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  Vector4 operator*(Vector4 v) const;
  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
};

}  // namespace lump
