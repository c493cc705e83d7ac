#include "platform/core/quaternion.h"

#include <cmath>

namespace lump {

Quaternion Quaternion::Euler(Vector3 degrees) {
  Vector3 h = degrees * (Mathf::Deg2Rad * 0.5f);
  Quaternion qx{std::sin(h.x), 0, 0, std::cos(h.x)};
  Quaternion qy{0, std::sin(h.y), 0, std::cos(h.y)};
  Quaternion qz{0, 0, std::sin(h.z), std::cos(h.z)};
  return qy * qx * qz;  // z applies first, then x, then y
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  if (n == Vector3::Zero()) return Identity();
  float h = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f == Vector3::Zero()) return Identity();
  Vector3 r = Vector3::Cross(up, f).Normalized();
  if (r == Vector3::Zero()) return FromToRotation(Vector3::Forward(), f);
  Vector3 u = Vector3::Cross(f, r);
  // Columns of the rotation matrix are r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.Normalized(), b = to.Normalized();
  float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return Identity();
  if (d <= -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Normalized() const {
  float m = std::sqrt(Dot(*this, *this));
  if (m < 1e-12f) return Identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  if (d > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .Normalized();
  }
  float theta = std::acos(d);
  float sa = std::sin((1 - t) * theta) / std::sin(theta);
  float sb = std::sin(t * theta) / std::sin(theta);
  return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

static float WrapDegrees(float radians) {
  float d = radians * Mathf::Rad2Deg;
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  return d >= 360.0f ? 0.0f : d + 0.0f;  // + 0 turns -0 into 0
}

Vector3 Quaternion::EulerAngles() const {
  // Rotation matrix of R = Ry * Rx * Rz: m12 = -sin x, (m02, m22) = cos x * (sin y, cos y).
  float m00 = 1 - 2 * (y * y + z * z), m01 = 2 * (x * y - w * z), m02 = 2 * (x * z + w * y);
  float m12 = 2 * (y * z - w * x);
  float m20 = 2 * (x * z - w * y), m21 = 2 * (y * z + w * x), m22 = 1 - 2 * (x * x + y * y);
  // atan2 against cos x keeps x exact near the poles, where asin(-m12) loses half its digits.
  float cx = std::sqrt(m02 * m02 + m22 * m22);
  float ex = std::atan2(-m12, cx);
  // At a pole only y - z (or y + z) is defined: put all of the turn on y.
  float ey = cx > 1e-6f ? std::atan2(m02, m22) : std::atan2(-m20, m00);
  // z from Ry^-1 * R = Rx * Rz, whose first row is (cos z, -sin z, 0): consistent with
  // whatever y came out, so near the poles the noise in y does not become a wrong rotation.
  float cy = std::cos(ey), sy = std::sin(ey);
  float ez = std::atan2(sy * m21 - cy * m01, cy * m00 - sy * m20);
  return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

}  // namespace lump
