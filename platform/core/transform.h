#pragma once
// Position, rotation and scale of a GameObject, local to its parent, with
// the world-space pose computed on demand and cached until something above
// it changes. Every GameObject has exactly one, as its first component.

#include <string_view>
#include <vector>

#include "platform/core/assert.h"
#include "platform/core/component.h"
#include "platform/core/matrix4x4.h"

namespace lump {

class Transform final : public Component {
  LUMP_COMPONENT(Transform)

 public:
  Vector3 LocalPosition() const { return _localPosition; }
  Quaternion LocalRotation() const { return _localRotation; }
  Vector3 LocalScale() const { return _localScale; }
  Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(Quaternion r);
  void SetLocalScale(Vector3 s);
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  Vector3 Position() const;
  Quaternion Rotation() const;
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  // World scale as the product of the local scales up the hierarchy.
  Vector3 LossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion r);
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  void SetPositionAndRotation(Vector3 p, Quaternion r);

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  void SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward)); }
  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::Up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) {
    LookAt(target.Position(), worldUp);
  }
  void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }
  // Rotates by Euler angles about the local axes.
  void Rotate(Vector3 degrees) { SetLocalRotation(_localRotation * Quaternion::Euler(degrees)); }

  const Matrix4x4& LocalToWorldMatrix() const;
  // Cached like the world matrix: the physics writes thousands of bodies back
  // under one parent each step, and each write needs the parent's inverse.
  const Matrix4x4& WorldToLocalMatrix() const;
  Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(p);
  }
  Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(Rotation()) * d; }
  Vector3 TransformVector(Vector3 v) const { return LocalToWorldMatrix().MultiplyVector(v); }

  Transform* Parent() const { return _parent; }
  Transform& Root();
  // Keeps the world pose by default, as engines do.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(_children.size()); }
  Transform& GetChild(int index) const {
    LUMP_ASSERT(index >= 0 && index < ChildCount(), "child index outside the children");
    return *_children[index];
  }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(_parent ? _parent->ChildCount() - 1 : 0); }
  bool IsChildOf(const Transform& ancestor) const;
  // Child by path "A/B/C" relative to this transform; null when absent.
  Transform* Find(std::string_view path) const;

  // Changes whenever this transform's world pose may have changed; systems
  // that mirror transforms (physics, rendering) compare it with what they saw.
  uint64_t ChangeStamp() const { return _changeStamp; }

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  void Detach();

  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale = Vector3::One();
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;

  mutable bool _dirty = true;
  mutable Matrix4x4 _localToWorld;
  mutable bool _inverseDirty = true;
  mutable Matrix4x4 _worldToLocal;
  mutable Quaternion _worldRotation;
  mutable Vector3 _lossyScale = Vector3::One();
  uint64_t _changeStamp = 1;
};

}  // namespace lump
