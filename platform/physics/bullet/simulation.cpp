#include "platform/physics/bullet/simulation.h"

#include <algorithm>

#include "platform/physics/bullet/bullet_math.h"
#include "platform/physics/bullet/proxies.h"

namespace lump::bullet {

namespace {

constexpr int kAllGroups = kDynamicGroup | kKinematicGroup | kStaticGroup | kStaticTriggerGroup |
                           kBodyTriggerGroup | kCrowdGroup | kGroundGroup | kEffectGroup;
constexpr int kMoving = kDynamicGroup | kCrowdGroup | kEffectGroup;

btDefaultCollisionConstructionInfo PoolSizes(const PhysicsSettings& settings) {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = settings.expectedContactPairs;
  info.m_defaultMaxCollisionAlgorithmPoolSize = settings.expectedContactPairs;
  return info;
}

// Objects waiting in a batch of removals carry this mark in user index 3.
constexpr int kLeaving = 1;

bool IsLeaving(const btBroadphaseProxy* proxy) {
  return static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex3() == kLeaving;
}

// The ground plane belongs to no body and pairs with everything.
const void* OwnerOf(const btCollisionObject& o) {
  if (o.getUserIndex() == kBodyObject) return o.getUserPointer();
  if (o.getUserIndex() != kColliderObject) return nullptr;
  return static_cast<const ColliderProxy*>(o.getUserPointer())->body;
}

// How far apart the shapes of two objects are at least, along the axis
// where their own bounds are furthest apart (negative when they overlap).
btScalar BoundsGap(const btCollisionObject& a, const btCollisionObject& b) {
  btVector3 lowA, highA, lowB, highB;
  a.getCollisionShape()->getAabb(a.getWorldTransform(), lowA, highA);
  b.getCollisionShape()->getAabb(b.getWorldTransform(), lowB, highB);
  btScalar widest = -BT_LARGE_FLOAT;
  for (int axis = 0; axis < 3; ++axis)
    widest = std::max({widest, lowB[axis] - highA[axis], lowA[axis] - highB[axis]});
  return widest;
}

// Bullet runs the narrow phase for every pair whose broadphase leaves
// overlap, and the leaves are fattened (by the collision margin and the
// lookahead); a crowd walking among props and ragdolls has thousands of such
// pairs with no contact, each costing a convex distance search per step. A
// pair whose shapes' own bounds are further apart than the distance at which
// its manifold keeps contacts can gain none, so while it holds none it is
// passed over.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
  if (pair.m_algorithm) {
    // Kept between calls so that a step allocates nothing; Bullet steps on one thread.
    static thread_local btManifoldArray manifolds;
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    if (manifolds.size() == 1 && manifolds[0]->getNumContacts() == 0 &&
        BoundsGap(*static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                  *static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject)) >
            manifolds[0]->getContactBreakingThreshold())
      return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

class ClosestHit final : public btCollisionWorld::ClosestRayResultCallback {
 public:
  ClosestHit(const btVector3& from, const btVector3& to, bool ignoreTriggers)
      : ClosestRayResultCallback(from, to), _ignoreTriggers(ignoreTriggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() != kBodyObject && o->getUserIndex() != kColliderObject) return false;
    if (o->getCollisionShape()->getShapeType() == EMPTY_SHAPE_PROXYTYPE) return false;
    return !(_ignoreTriggers && !o->hasContactResponse());
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  int childIndex = -1;

 private:
  bool _ignoreTriggers;
};

}  // namespace

int MaskOf(int group) {
  switch (group) {
    case kDynamicGroup:
    case kBodyTriggerGroup:
      return kAllGroups;
    case kCrowdGroup:
      return kAllGroups & ~(kCrowdGroup | kGroundGroup | kEffectGroup);
    case kEffectGroup:
      return kAllGroups & ~(kCrowdGroup | kEffectGroup);
    case kKinematicGroup:
      return kMoving | kStaticTriggerGroup | kBodyTriggerGroup;
    case kStaticGroup:
      return kMoving | kBodyTriggerGroup;
    case kStaticTriggerGroup:
      return kMoving | kKinematicGroup | kBodyTriggerGroup;
    case kGroundGroup:
      return kDynamicGroup | kEffectGroup | kBodyTriggerGroup;
    default:
      return 0;
  }
}

bool Simulation::OwnerFilter::needBroadphaseCollision(btBroadphaseProxy* a,
                                                      btBroadphaseProxy* b) const {
  if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
      !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
    return false;
  const void* ownerA = OwnerOf(*static_cast<const btCollisionObject*>(a->m_clientObject));
  const void* ownerB = OwnerOf(*static_cast<const btCollisionObject*>(b->m_clientObject));
  return ownerA == nullptr || ownerA != ownerB;
}

Simulation::Simulation(const PhysicsSettings& settings)
    : _configuration(PoolSizes(settings)),
      _dispatcher(&_configuration),
      _world(&_dispatcher, &_broadphase, &_solver, &_configuration) {
  _world.setGravity(ToBt(settings.gravity));
  _world.getSolverInfo().m_numIterations = settings.solverIterations;
  // Static objects are moved by hand (UpdateBounds); only moving ones need
  // their bounds refreshed every step.
  _world.setForceUpdateAllAabbs(false);
  _broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&_filter);
  _dispatcher.setNearCallback(NearCallback);
  _broadphase.setVelocityPrediction(settings.broadphaseLookahead);
  _groundHeight = settings.groundPlaneHeight;
  if (settings.groundPlaneHeight) {
    _groundShape =
        std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), *settings.groundPlaneHeight);
    _ground = std::make_unique<btCollisionObject>();
    _ground->setCollisionShape(_groundShape.get());
    _world.addCollisionObject(_ground.get(), kGroundGroup, MaskOf(kGroundGroup));
  }
}

Simulation::~Simulation() {
  if (_ground) _world.removeCollisionObject(_ground.get());
}

// Additions wait for the removals before them, so an object that left and
// comes back is never in Bullet twice.
void Simulation::Add(btRigidBody& body, int group) {
  ApplyRemovals();
  _world.addRigidBody(&body, group, MaskOf(group));
}

void Simulation::Add(btCollisionObject& object, int group) {
  ApplyRemovals();
  _world.addCollisionObject(&object, group, MaskOf(group));
}

void Simulation::RemoveLater(btCollisionObject& object) {
  if (object.getUserIndex3() == kLeaving) return;
  object.setUserIndex3(kLeaving);
  _leaving.push_back(&object);
}

void Simulation::ApplyRemovals() {
  if (_leaving.size() == 0) return;
  // One pass over the pairs drops every pair of a leaving object...
  struct DropLeaving final : btOverlapCallback {
    bool processOverlap(btBroadphasePair& pair) override {
      return IsLeaving(pair.m_pProxy0) || IsLeaving(pair.m_pProxy1);
    }
  } drop;
  _broadphase.getOverlappingPairCache()->processAllOverlappingPairs(&drop, &_dispatcher);
  // ...then the objects leave with nothing left to search for.
  _world.RemoveLeaving(_leaving, _broadphase);
  for (int i = 0; i < _leaving.size(); ++i) _leaving[i]->setUserIndex3(0);
  _leaving.clear();
}

void DynamicsWorld::RemoveLeaving(const btAlignedObjectArray<btCollisionObject*>& leaving,
                                  btDbvtBroadphase& broadphase) {
  // With no pairs to them left, Bullet's per-object pass over all pairs
  // (cleaning, then again when the proxy goes) finds nothing: skip it by
  // lending the broadphase an empty pair cache meanwhile.
  btNullPairCache noPairs;
  btOverlappingPairCache* pairs = broadphase.m_paircache;
  broadphase.m_paircache = &noPairs;
  for (int i = 0; i < leaving.size(); ++i) btCollisionWorld::removeCollisionObject(leaving[i]);
  broadphase.m_paircache = pairs;
  // One filtering of the moving bodies instead of a search per body.
  int kept = 0;
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    if (m_nonStaticRigidBodies[i]->getUserIndex3() != kLeaving)
      m_nonStaticRigidBodies[kept++] = m_nonStaticRigidBodies[i];
  m_nonStaticRigidBodies.resize(kept);
}

namespace {

// The island a joint belongs to, as Bullet sorts joints: its first body's,
// or its second's when the first is static.
int IslandOf(const btTypedConstraint* joint) {
  const int a = joint->getRigidBodyA().getIslandTag();
  return a >= 0 ? a : joint->getRigidBodyB().getIslandTag();
}

struct ByIsland {
  bool operator()(const btTypedConstraint* a, const btTypedConstraint* b) const {
    return IslandOf(a) < IslandOf(b);
  }
};

}  // namespace

// As Bullet's own: the joints sorted by island (with the same sort, so in the
// same order), the islands built and handed over, the last batch solved.
void DynamicsWorld::solveConstraints(btContactSolverInfo& info) {
  m_sortedConstraints.resize(m_constraints.size());
  for (int i = 0; i < m_constraints.size(); ++i) m_sortedConstraints[i] = m_constraints[i];
  m_sortedConstraints.quickSort(ByIsland());
  _islands.Setup(*m_constraintSolver, *getDispatcher(), info, m_sortedConstraints);
  m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
  m_islandManager->buildAndProcessIslands(getDispatcher(), this, &_islands);
  _islands.Flush();
  m_constraintSolver->allSolved(info, m_debugDrawer);
}

void IslandSolver::Setup(btConstraintSolver& solver, btDispatcher& dispatcher,
                         btContactSolverInfo& info,
                         btAlignedObjectArray<btTypedConstraint*>& sortedJoints) {
  _solver = &solver;
  _dispatcher = &dispatcher;
  _info = &info;
  _joints = &sortedJoints;
  _bodies.resize(0);
  _manifolds.resize(0);
  _batchJoints.resize(0);
}

void IslandSolver::processIsland(btCollisionObject** bodies, int bodyCount,
                                 btPersistentManifold** manifolds, int manifoldCount,
                                 int islandId) {
  btTypedConstraint** joints = _joints->size() ? &(*_joints)[0] : nullptr;
  const int jointCount = _joints->size();
  if (islandId < 0) {  // islands not split: everything at once
    _solver->solveGroup(bodies, bodyCount, manifolds, manifoldCount, joints, jointCount, *_info,
                        nullptr, _dispatcher);
    return;
  }
  btTypedConstraint** end = joints + jointCount;
  btTypedConstraint** first = std::lower_bound(
      joints, end, islandId, [](const btTypedConstraint* j, int id) { return IslandOf(j) < id; });
  btTypedConstraint** last = std::upper_bound(
      first, end, islandId, [](int id, const btTypedConstraint* j) { return id < IslandOf(j); });
  if (_info->m_minimumSolverBatchSize <= 1) {
    _solver->solveGroup(bodies, bodyCount, manifolds, manifoldCount, first,
                        static_cast<int>(last - first), *_info, nullptr, _dispatcher);
    return;
  }
  for (int i = 0; i < bodyCount; ++i) _bodies.push_back(bodies[i]);
  for (int i = 0; i < manifoldCount; ++i) _manifolds.push_back(manifolds[i]);
  for (btTypedConstraint** j = first; j != last; ++j) _batchJoints.push_back(*j);
  if (_batchJoints.size() + _manifolds.size() > _info->m_minimumSolverBatchSize) Flush();
}

void IslandSolver::Flush() {
  _solver->solveGroup(_bodies.size() ? &_bodies[0] : nullptr, _bodies.size(),
                      _manifolds.size() ? &_manifolds[0] : nullptr, _manifolds.size(),
                      _batchJoints.size() ? &_batchJoints[0] : nullptr, _batchJoints.size(), *_info,
                      nullptr, _dispatcher);
  _bodies.resize(0);
  _manifolds.resize(0);
  _batchJoints.resize(0);
}

void Simulation::Remove(btCollisionObject& object) {
  if (auto* body = btRigidBody::upcast(&object))
    _world.removeRigidBody(body);
  else
    _world.removeCollisionObject(&object);
}

bool Simulation::Raycast(const btVector3& from, const btVector3& to, bool ignoreTriggers,
                         RayResult& out) {
  ApplyRemovals();
  ClosestHit hit(from, to, ignoreTriggers);
  _world.rayTest(from, to, hit);
  if (!hit.hasHit()) return false;
  out.object = hit.m_collisionObject;
  out.childIndex = hit.childIndex;
  out.point = hit.m_hitPointWorld;
  out.normal = hit.m_hitNormalWorld;
  out.fraction = hit.m_closestHitFraction;
  return true;
}

}  // namespace lump::bullet
