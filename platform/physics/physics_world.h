#pragma once
// The physics service of a World, on Bullet. Each fixed step, after
// FixedUpdate and the fixed-step routines:
//
//   bring bodies to their transforms (kinematic bodies, moved or rescaled
//   colliders, teleported dynamic bodies, flag changes) -> one Bullet step
//   -> dynamic bodies write their poses back -> contact reports
//
// Contact reports go to the behaviours of each collider's object and of its
// Rigidbody's object when that differs, in a fixed order: exits, then
// entries, then trigger stays; within each, by pair of colliders in the
// order they were first enabled. See docs/physics.md.
//
// Installed once per world:
//   world.Install(std::make_unique<PhysicsWorld>(world));

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/ray.h"
#include "platform/core/subsystem.h"
#include "platform/physics/raycast_hit.h"

namespace lump {

class World;
class Collider;
class CharacterJoint;
class Rigidbody;
namespace bullet {
class Joints;
class Simulation;
class SceneMirror;
class ContactTracker;
class ContactReports;
}  // namespace bullet

struct PhysicsSettings {
  Vector3 gravity{0, -9.81f, 0};
  // Contact pairs Bullet keeps in its pools before it falls back to the
  // heap; a crowd needs about two per walking body.
  int expectedContactPairs = 8192;
  // Passes of the contact solver per step; Bullet's default is 10. A walking
  // crowd, whose velocities are set on every step, settles its pushes in a few.
  int solverIterations = 10;
  // How far a moving body's broadphase leaf reaches ahead of it, in halves of
  // its size (Bullet's velocity prediction; its default is 0). With 1 a walker
  // refits its leaf and queries the tree every few steps instead of nearly
  // every step, a large saving for a crowd that does not collide with itself;
  // a crowd that does meets more neighbours through the fatter leaves.
  float broadphaseLookahead = 0;
  // When set, an endless static floor at this height, facing up. For Bullet a
  // plane is far cheaper to stand on than boxes, and a crowd stands on it with
  // every foot. It is not a collider: it reports no contacts and rays pass
  // through it, so a stage that stands on it keeps its tiles for looks only.
  std::optional<float> groundPlaneHeight;
};

class PhysicsWorld final : public Subsystem {
 public:
  static constexpr ServiceSlot kServiceSlot = ServiceSlot::Physics;
  static const char* TypeName() { return "PhysicsWorld"; }

  explicit PhysicsWorld(World& world, PhysicsSettings settings = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vector3 Gravity() const;
  void SetGravity(Vector3 gravity);

  // The nearest collider along the ray within `maxDistance`. Sees the scene
  // as the transforms stand now (it syncs first, see SyncTransforms).
  bool Raycast(const Ray& ray, RaycastHit& hit,
               float maxDistance = std::numeric_limits<float>::infinity(),
               QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
               float maxDistance = std::numeric_limits<float>::infinity(),
               QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

  // Applies pending changes and transform moves now instead of at the next step.
  void SyncTransforms();

  void OnFixedStep() override;

  bool IsActing(const CharacterJoint& joint) const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterJoint;
  // Component hooks.
  void Enable(Collider& c);
  void Disable(Collider& c);
  void ShapeChanged(Collider& c);
  void TriggerChanged(Collider& c);
  void Destroyed(Collider& c);
  void Enable(Rigidbody& rb);
  void Disable(Rigidbody& rb);
  void SettingsChanged(Rigidbody& rb);
  void Destroyed(Rigidbody& rb);
  void ReattachCollidersBelow(Rigidbody& rb);
  void Enable(CharacterJoint& joint);
  void Disable(CharacterJoint& joint);
  void DeliverReports();

  World& _world;
  std::unique_ptr<bullet::Simulation> _simulation;
  std::unique_ptr<bullet::SceneMirror> _mirror;
  std::unique_ptr<bullet::Joints> _joints;
  std::unique_ptr<bullet::ContactTracker> _contacts;
  std::unique_ptr<bullet::ContactReports> _reports;
  std::vector<Collider*> _scratch;
};

}  // namespace lump
