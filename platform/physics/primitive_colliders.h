#pragma once
// The three primitive colliders. Sizes are in the transform's local units:
// the world size follows the transform's lossy scale (a sphere takes the
// largest axis, a capsule's radius the larger of its two cross axes).

#include "platform/physics/collider.h"

namespace lump {

class BoxCollider final : public Collider {
  LUMP_COMPONENT(BoxCollider)

 public:
  Vector3 Center() const { return _center; }
  void SetCenter(Vector3 center);
  Vector3 Size() const { return _size; }
  void SetSize(Vector3 size);

  ColliderShape Shape(Vector3 lossyScale) const override;
  void Reflect(FieldVisitor& v) override;

 private:
  Vector3 _center;
  Vector3 _size = Vector3::One();
};

class SphereCollider final : public Collider {
  LUMP_COMPONENT(SphereCollider)

 public:
  Vector3 Center() const { return _center; }
  void SetCenter(Vector3 center);
  float Radius() const { return _radius; }
  void SetRadius(float radius);

  ColliderShape Shape(Vector3 lossyScale) const override;
  void Reflect(FieldVisitor& v) override;

 private:
  Vector3 _center;
  float _radius = 0.5f;
};

// The axis a capsule's height runs along, in its transform's frame.
enum class CapsuleDirection : int32_t { X = 0, Y = 1, Z = 2 };
inline const EnumInfo::Name kCapsuleDirectionNames[] = {{"X", 0}, {"Y", 1}, {"Z", 2}};
template <>
struct EnumNames<CapsuleDirection> {
  static constexpr auto& names = kCapsuleDirectionNames;
};

class CapsuleCollider final : public Collider {
  LUMP_COMPONENT(CapsuleCollider)

 public:
  Vector3 Center() const { return _center; }
  void SetCenter(Vector3 center);
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  // End to end, caps included; below twice the radius it is a sphere.
  float Height() const { return _height; }
  void SetHeight(float height);
  CapsuleDirection Direction() const { return _direction; }
  void SetDirection(CapsuleDirection direction);

  ColliderShape Shape(Vector3 lossyScale) const override;
  void Reflect(FieldVisitor& v) override;

 private:
  Vector3 _center;
  float _radius = 0.5f;
  float _height = 2;
  CapsuleDirection _direction = CapsuleDirection::Y;
};

}  // namespace lump
