#pragma once
// Colliders give an object a shape in the physics world. A collider joins
// the nearest Rigidbody on its own object or above it (the body then moves
// it); with none it is static. A trigger never pushes: it only reports
// OnTriggerEnter / Stay / Exit. Shapes follow the transform's world (lossy)
// scale, also when a parent grows. Changes of `enabled` and `isTrigger`
// take effect at the next physics step.

#include <cstdint>

#include "platform/core/bounds.h"
#include "platform/core/component.h"

namespace lump {

class PhysicsWorld;
class Rigidbody;
namespace bullet {
struct ColliderProxy;
}

// A collider's shape at a given world scale, in its transform's frame.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vector3 center;        // from the transform's origin, scaled, before rotation
  Vector3 halfExtents;   // box
  float radius = 0;      // sphere, capsule
  float halfHeight = 0;  // capsule: half the length of the straight part
  int axis = 1;          // capsule: 0 x, 1 y, 2 z

  // World-space box around the shape placed at `position` turned by `rotation`.
  lump::Bounds WorldBounds(Vector3 position, Quaternion rotation) const;
  friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

class Collider : public Component {
 public:
  bool Enabled() const override { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool isTrigger);

  // World-space box around the shape as the transform stands now; empty
  // (all zero) while the collider is disabled or its object inactive.
  lump::Bounds Bounds() const;
  // The Rigidbody this collider moves with (the nearest on its object or
  // above), or null when it is static.
  Rigidbody* AttachedRigidbody() const;

  // The shape at world scale `lossyScale`.
  virtual ColliderShape Shape(Vector3 lossyScale) const = 0;

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Subclasses call this when a size, centre or direction changed.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  // The physics that mirrors this component (null before the first enabling).
  PhysicsWorld* Physics() const;
  bool _enabled = true;
  bool _isTrigger = false;
  bullet::ColliderProxy* _proxy = nullptr;
};

}  // namespace lump
