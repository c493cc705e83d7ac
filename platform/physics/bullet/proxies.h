#pragma once
// The Bullet side of the physics components. A ColliderProxy holds a
// collider's shape and, when the collider is static or a trigger on a body,
// a collision object of its own; a BodyProxy holds a Rigidbody's Bullet body,
// whose shape is its one solid collider's shape or a compound of several.
// Proxies outlive their components by up to one step (see SceneMirror), so
// `component` reads null once the component is gone.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/bullet/slab.h"
#include "platform/physics/collider.h"

namespace lump {
class Rigidbody;
}

namespace lump::bullet {

// Tags in btCollisionObject::getUserIndex(); the user pointer is the proxy.
enum ObjectTag : int { kBodyObject = 1, kColliderObject = 2 };

struct BodyProxy;

struct ColliderProxy {
  Collider* component = nullptr;
  const Transform* transform = nullptr;  // the component's, kept to save lookups
  uint32_t serial = 0;                   // order of first enabling; orders contact reports
  BodyProxy* body = nullptr;
  ColliderShape applied;  // the size the Bullet shape has
  SlabPtr<btConvexInternalShape> shape;
  // Static colliders and triggers on bodies: their own object.
  std::unique_ptr<btCollisionObject> object;
  bool objectInWorld = false;
  btTransform local = btTransform::getIdentity();  // pose in its body's frame
  uint64_t seenStamp = 0;
  bool wantsSimulation = false;  // enabled and active
  bool inSimulation = false;
  bool isTrigger = false;  // as applied
  bool pending = false;    // needs (re)attaching
  bool changed = false;    // transform or size changed since the last sync
  // On its body's own object it moves with the body and is not watched alone.
  bool onBodyObject = false;
  int storeIndex = -1;
  int watchIndex = -1;
  int bodyTriggerIndex = -1;
  int childIndex = -1;  // in its body's compound
  // The ContactTracker's list of this collider's pairs as of its latest Finish.
  int firstPair = -1;
  uint64_t pairsOfFinish = 0;
};

struct BodyProxy {
  Rigidbody* component = nullptr;
  Transform* transform = nullptr;
  uint32_t serial = 0;
  SlabPtr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderProxy*> colliders;  // attached, solid and trigger
  std::vector<ColliderProxy*> solids;     // in the shape, compound child order
  ColliderProxy* lone = nullptr;          // the only solid, if there is exactly one
  int collidersBelow = 0;                 // attached colliders on other objects than its own
  // The Bullet body's frame relative to the Rigidbody's transform (unscaled):
  // a lone collider's frame, so its centre is the centre of mass.
  btTransform offset = btTransform::getIdentity();
  btTransform offsetInverse = btTransform::getIdentity();
  uint64_t seenStamp = 0;
  // The Bullet pose last written back to the transform, while nothing else
  // has moved either since.
  btTransform written = btTransform::getIdentity();
  bool hasWritten = false;
  int depth = 0;  // parents above it: parents write their poses back first
  bool wantsSimulation = false;
  bool inWorld = false;
  bool kinematic = false;  // as applied
  bool crowd = false;      // as applied
  bool effect = false;     // as applied
  bool awake = false;      // active at the start of the step
  bool grounded = false;   // a crowd body standing on the ground plane
  bool pending = false;    // needs rebuilding
  bool settingsChanged = false;
  bool moved = false;
  int storeIndex = -1;
};

}  // namespace lump::bullet
