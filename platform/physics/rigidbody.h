#pragma once
// A Rigidbody puts its object under the physics: a dynamic body is moved by
// the simulation and writes its pose back to the transform after each step;
// a kinematic body follows its transform (also when a parent moves it) and
// pushes dynamic bodies without being pushed. The colliders on its object
// and below it (down to the next Rigidbody) make up its shape.
//
// Position and rotation are the transform's; setting them moves the
// transform and the body follows at the next step. Velocities act at once.
// Changes of isKinematic take effect at the next step.

#include <cstdint>

#include "platform/core/component.h"

namespace lump {

class PhysicsWorld;
namespace bullet {
struct BodyProxy;
class Joints;
class SceneMirror;
}  // namespace bullet

// Axes the simulation may not move or turn the body along (world axes).
enum class RigidbodyConstraints : int32_t {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints c) {
  return (static_cast<int32_t>(set) & static_cast<int32_t>(c)) == static_cast<int32_t>(c);
}
// Files name one of these or give the integer mask ("FreezeRotationX|Z" is 80).
inline const EnumInfo::Name kRigidbodyConstraintsNames[] = {
    {"None", 0},
    {"FreezePositionX", 2},
    {"FreezePositionY", 4},
    {"FreezePositionZ", 8},
    {"FreezeRotationX", 16},
    {"FreezeRotationY", 32},
    {"FreezeRotationZ", 64},
    {"FreezePosition", 14},
    {"FreezeRotation", 112},
    {"FreezeAll", 126},
};
template <>
struct EnumNames<RigidbodyConstraints> {
  static constexpr auto& names = kRigidbodyConstraintsNames;
  static constexpr bool isMask = true;
};

class Rigidbody final : public Component {
  LUMP_COMPONENT(Rigidbody)

 public:
  float Mass() const { return _mass; }
  void SetMass(float mass);
  // Linear and angular damping per second, as in mainstream engines.
  float Drag() const { return _drag; }
  void SetDrag(float drag);
  float AngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float angularDrag);
  bool UseGravity() const { return _useGravity; }
  void SetUseGravity(bool useGravity);
  bool IsKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool isKinematic);
  RigidbodyConstraints Constraints() const { return _constraints; }
  void SetConstraints(RigidbodyConstraints constraints);
  // A crowd body, when dynamic, does not collide with other crowd bodies:
  // the game keeps a crowd apart itself, far cheaper than Bullet's general
  // pair path. It still meets everything else.
  bool IsCrowd() const { return _isCrowd; }
  void SetIsCrowd(bool isCrowd);
  // An effect body, when dynamic (a ragdoll flung out of the water), meets
  // the stage, props and the lump, but crowd bodies and other effect bodies
  // pass through it: a walking crowd neither kicks it about nor is stopped
  // by it, and a pile of them costs no contacts among themselves.
  bool IsEffect() const { return _isEffect; }
  void SetIsEffect(bool isEffect);

  Vector3 Position() const;
  void SetPosition(Vector3 position);
  Quaternion Rotation() const;
  void SetRotation(Quaternion rotation);

  // Of the centre of mass, in world space; frozen axes stay zero.
  Vector3 Velocity() const;
  void SetVelocity(Vector3 velocity);
  // Radians per second about world axes.
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(Vector3 angularVelocity);

  bool IsSleeping() const;
  void WakeUp();

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class bullet::SceneMirror;
  friend class bullet::Joints;
  // The physics that mirrors this component (null before the first enabling).
  PhysicsWorld* Physics() const;
  void SettingsChanged();

  float _mass = 1;
  float _drag = 0;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _isKinematic = false;
  bool _isCrowd = false;
  bool _isEffect = false;
  RigidbodyConstraints _constraints = RigidbodyConstraints::None;
  // Kept while the body is outside the simulation.
  Vector3 _velocity;
  Vector3 _angularVelocity;
  bullet::BodyProxy* _proxy = nullptr;
};

}  // namespace lump
