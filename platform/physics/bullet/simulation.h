#pragma once
// The Bullet world: configuration, collision groups, the step and ray tests.

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>

#include "platform/physics/physics_world.h"

namespace lump::bullet {

// Who pairs with whom. Static and kinematic solids never pair with each
// other; a trigger pairs only when a Rigidbody is involved; a body's own
// colliders never pair with each other (filtered by owner).
enum Group : int {
  kNoGroup = 0,  // bodies without a solid collider
  kDynamicGroup = 1 << 0,
  kKinematicGroup = 1 << 1,
  kStaticGroup = 1 << 2,
  kStaticTriggerGroup = 1 << 3,  // trigger without a Rigidbody
  kBodyTriggerGroup = 1 << 4,    // trigger on a Rigidbody
  kCrowdGroup = 1 << 5,          // dynamic crowd body: pairs like one, but not with its own
  // The ground plane: crowd bodies stand on it without pairing (SceneMirror
  // holds them up), which spares Bullet a contact per member of the crowd.
  kGroundGroup = 1 << 6,
  kEffectGroup = 1 << 7,  // dynamic effect body: pairs like one, but not with crowds or effects
};
int MaskOf(int group);

struct RayResult {
  const btCollisionObject* object = nullptr;
  int childIndex = -1;
  btVector3 point, normal;
  btScalar fraction = 1;
};

// Hands the solver the islands of a step in batches with their joints, as
// Bullet's own island callback does, but finds an island's joints among the
// joints sorted by island by a binary search: Bullet walks all joints for
// every island, and a crowd of lone walkers is thousands of islands (with a
// few ragdolls about, that walk was a good part of the step).
class IslandSolver final : public btSimulationIslandManager::IslandCallback {
 public:
  void Setup(btConstraintSolver& solver, btDispatcher& dispatcher, btContactSolverInfo& info,
             btAlignedObjectArray<btTypedConstraint*>& sortedJoints);
  void processIsland(btCollisionObject** bodies, int bodyCount, btPersistentManifold** manifolds,
                     int manifoldCount, int islandId) override;
  // Solves what is still batched.
  void Flush();

 private:
  btConstraintSolver* _solver = nullptr;
  btDispatcher* _dispatcher = nullptr;
  btContactSolverInfo* _info = nullptr;
  btAlignedObjectArray<btTypedConstraint*>* _joints = nullptr;
  btAlignedObjectArray<btCollisionObject*> _bodies;
  btAlignedObjectArray<btPersistentManifold*> _manifolds;
  btAlignedObjectArray<btTypedConstraint*> _batchJoints;
};

// Bullet's world, with two things its own code does slowly: forgetting many
// rigid bodies at once (see Simulation::RemoveLater) and solving many
// islands among a few joints (IslandSolver).
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  // Takes the objects marked leaving out, without Bullet's pass over every
  // pair and its search of the body list for each one. Their pairs must be
  // gone already.
  void RemoveLeaving(const btAlignedObjectArray<btCollisionObject*>& leaving,
                     btDbvtBroadphase& broadphase);
  // Bullet's own, but for the island callback.
  void solveConstraints(btContactSolverInfo& info) override;

 private:
  IslandSolver _islands;
};

class Simulation {
 public:
  explicit Simulation(const PhysicsSettings& settings);
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  btDiscreteDynamicsWorld& World() { return _world; }
  const btCollisionDispatcher& Dispatcher() const { return _dispatcher; }

  void Add(btRigidBody& body, int group);
  void Add(btCollisionObject& object, int group);
  // Takes the object out at once.
  void Remove(btCollisionObject& object);
  // Takes the object out before Bullet next looks at it: before the next step,
  // ray test or addition. Objects leaving together go in one batch, with one
  // pass over Bullet's pairs for all of them, where Bullet's own removal
  // makes a pass per object (a level rebuilt with 10000 humans: about 140 ms
  // inside Bullet). The object must stay allocated until ApplyRemovals.
  void RemoveLater(btCollisionObject& object);
  void ApplyRemovals();
  // After moving or resizing an object Bullet does not update by itself.
  void UpdateBounds(btCollisionObject& object) { _world.updateSingleAabb(&object); }

  void Step(float seconds) {
    ApplyRemovals();
    _world.stepSimulation(seconds, 0, seconds);
  }
  bool Raycast(const btVector3& from, const btVector3& to, bool ignoreTriggers, RayResult& out);
  // The settings' ground plane, when there is one.
  std::optional<float> GroundHeight() const { return _groundHeight; }
  btScalar GroundFriction() const { return _ground ? _ground->getFriction() : 0; }

 private:
  btDefaultCollisionConfiguration _configuration;
  btCollisionDispatcher _dispatcher;
  btDbvtBroadphase _broadphase;
  btSequentialImpulseConstraintSolver _solver;
  DynamicsWorld _world;
  btAlignedObjectArray<btCollisionObject*> _leaving;
  std::optional<float> _groundHeight;
  std::unique_ptr<btStaticPlaneShape> _groundShape;
  std::unique_ptr<btCollisionObject> _ground;
  struct OwnerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  } _filter;
};

}  // namespace lump::bullet
