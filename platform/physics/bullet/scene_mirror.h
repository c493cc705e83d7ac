#pragma once
// Keeps the Bullet world in step with the scene. Component hooks only mark
// proxies; Sync applies everything at once before a step (or a query):
//
//   flush structure (enable, disable, trigger and kinematic flags, attaching
//   colliders to bodies) -> notice moved or rescaled transforms by their
//   change stamps -> resize shapes, place static colliders, move kinematic
//   and teleported bodies -> place triggers that ride on bodies
//
// WriteBack then copies dynamic bodies' poses to their transforms, parents
// before children. In steady state neither allocates.

#include <memory>
#include <vector>

#include "platform/physics/bullet/proxies.h"
#include "platform/physics/bullet/simulation.h"

namespace lump::bullet {

class SceneMirror {
 public:
  explicit SceneMirror(Simulation& simulation);
  ~SceneMirror();
  SceneMirror(const SceneMirror&) = delete;
  SceneMirror& operator=(const SceneMirror&) = delete;

  ColliderProxy& Create(Collider& collider);
  void Enable(ColliderProxy& p);
  void Disable(ColliderProxy& p);
  void Reattach(ColliderProxy& p) { MarkPending(p); }
  void Resize(ColliderProxy& p);
  // The component is going away: the proxy leaves at the next Sync.
  void Destroy(ColliderProxy& p);

  BodyProxy& Create(Rigidbody& rigidbody);
  void Enable(BodyProxy& b);
  void Disable(BodyProxy& b);
  void SettingsChanged(BodyProxy& b);
  void Destroy(BodyProxy& b);

  // `forQuery`: also refresh the broadphase bounds of what moved, which a
  // step would otherwise do itself.
  void Sync(bool forQuery);
  // After a step of `seconds`.
  void WriteBack(float seconds);

  // The collider behind a Bullet object (and compound child), or null.
  ColliderProxy* ColliderOf(const btCollisionObject& object, int childIndex) const;
  // While reports are delivered, proxies of destroyed components are kept.
  void HoldDestroyed(bool hold) { _holdDestroyed = hold; }

 private:
  void MarkPending(ColliderProxy& p);
  void MarkPending(BodyProxy& b);
  void MarkChanged(ColliderProxy& p);
  void MarkMoved(BodyProxy& b);

  void Flush();
  void Attach(ColliderProxy& p);
  void Leave(ColliderProxy& p);
  void FitShape(ColliderProxy& p, const ColliderShape& shape);
  void PlaceStatic(ColliderProxy& p);
  void Rebuild(BodyProxy& b);
  void TakeOut(BodyProxy& b);
  void TakeOut(btCollisionObject& object, bool comesBack);
  void CompactInWorld();
  btCollisionShape& BuildShape(BodyProxy& b);
  void ApplySettings(BodyProxy& b);
  void AddBodyTrigger(ColliderProxy& p, const btTransform& bodyFrame);

  void DetectChanges();
  void ApplyColliderChanges(bool forQuery);
  void Refresh(ColliderProxy& p, bool forQuery);
  void ApplyBodyMoves(bool forQuery);
  void PlaceBodyTriggers(bool forQuery);
  void HoldOnGround(BodyProxy& b, float ground, float seconds);
  void ApplyGravity(BodyProxy& b);
  void FreeDestroyed();

  BodyProxy* FindBody(const Collider& c) const;
  btCollisionObject& OwnObject(ColliderProxy& p);

  Simulation& _simulation;
  btEmptyShape _noShape;
  Slab _colliderSlab{sizeof(ColliderProxy), alignof(ColliderProxy)};
  Slab _bodySlab{sizeof(BodyProxy), alignof(BodyProxy)};
  Slab _rigidBodySlab{sizeof(btRigidBody), alignof(btRigidBody)};
  Slab _shapeSlab;
  uint32_t _lastSerial = 0;
  bool _holdDestroyed = false;
  bool _inWorldHasHoles = false;  // bodies taken out for good, still listed

  std::vector<SlabPtr<ColliderProxy>> _destroyedColliders;
  std::vector<SlabPtr<BodyProxy>> _destroyedBodies;
  std::vector<SlabPtr<ColliderProxy>> _colliders;  // every live proxy
  std::vector<SlabPtr<BodyProxy>> _bodies;
  // Colliders whose transforms are watched on their own: static ones and
  // those below their body's object.
  std::vector<ColliderProxy*> _watched;
  std::vector<BodyProxy*> _inWorld;  // by depth, then serial
  std::vector<ColliderProxy*> _bodyTriggers;
  std::vector<ColliderProxy*> _pendingColliders;
  std::vector<BodyProxy*> _pendingBodies;
  std::vector<ColliderProxy*> _changedColliders;
  std::vector<BodyProxy*> _movedBodies;
};

}  // namespace lump::bullet
