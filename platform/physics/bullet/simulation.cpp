#include "platform/physics/bullet/simulation.h"

#include "platform/physics/bullet/bullet_math.h"
#include "platform/physics/bullet/proxies.h"

namespace lump::bullet {

namespace {

constexpr int kAllGroups =
    kDynamicGroup | kKinematicGroup | kStaticGroup | kStaticTriggerGroup | kBodyTriggerGroup;

btDefaultCollisionConstructionInfo PoolSizes(const PhysicsSettings& settings) {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = settings.expectedContactPairs;
  info.m_defaultMaxCollisionAlgorithmPoolSize = settings.expectedContactPairs;
  return info;
}

// The ground plane belongs to no body and pairs with everything.
const void* OwnerOf(const btCollisionObject& o) {
  if (o.getUserIndex() == kBodyObject) return o.getUserPointer();
  if (o.getUserIndex() != kColliderObject) return nullptr;
  return static_cast<const ColliderProxy*>(o.getUserPointer())->body;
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
    case kKinematicGroup:
      return kDynamicGroup | kStaticTriggerGroup | kBodyTriggerGroup;
    case kStaticGroup:
      return kDynamicGroup | kBodyTriggerGroup;
    case kStaticTriggerGroup:
      return kDynamicGroup | kKinematicGroup | kBodyTriggerGroup;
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
  if (settings.groundPlaneHeight) {
    _groundShape =
        std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), *settings.groundPlaneHeight);
    _ground = std::make_unique<btCollisionObject>();
    _ground->setCollisionShape(_groundShape.get());
    _world.addCollisionObject(_ground.get(), kStaticGroup, MaskOf(kStaticGroup));
  }
}

Simulation::~Simulation() {
  if (_ground) _world.removeCollisionObject(_ground.get());
}

void Simulation::Add(btRigidBody& body, int group) {
  _world.addRigidBody(&body, group, MaskOf(group));
}

void Simulation::Add(btCollisionObject& object, int group) {
  _world.addCollisionObject(&object, group, MaskOf(group));
}

void Simulation::Remove(btCollisionObject& object) {
  if (auto* body = btRigidBody::upcast(&object))
    _world.removeRigidBody(body);
  else
    _world.removeCollisionObject(&object);
}

bool Simulation::Raycast(const btVector3& from, const btVector3& to, bool ignoreTriggers,
                         RayResult& out) {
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
