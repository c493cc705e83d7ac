/*
 * Carries colliders and rigidbodies over into the Bullet world in two stages. Hooks such as
 * Enable, Disable and Destroy set flags and queue the proxy; Flush later attaches each queued
 * collider to a body or places it as a static object, then rebuilds the bodies affected. Destroyed
 * proxies move to lists of their own and live on until FreeDestroyed, because Bullet may still
 * point at them. _inWorld is kept sorted with parents first, and may hold gaps until
 * CompactInWorld closes them.
 */
#include "platform/physics/bullet/scene_mirror.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/bullet/bullet_math.h"
#include "platform/physics/bullet/shapes.h"
#include "platform/physics/rigidbody.h"

namespace lump::bullet {

namespace {

// Bodies resting below these speeds for two seconds fall asleep; close to
// what mainstream engines use, far below Bullet's defaults (0.8 and 1.0).
constexpr btScalar kSleepLinearSpeed = 0.1f;
constexpr btScalar kSleepAngularSpeed = 0.1f;

// Removes in constant time by moving the last item into the gap, so the list's order is not kept.
// The item's own index is reset last, because when it is itself the last item the line before has
// just written `i` into it.
template <class T>
void SwapRemove(std::vector<T*>& list, T& item, int T::*index) {
  int i = item.*index;
  list[i] = list.back();
  list[i]->*index = i;
  list.pop_back();
  item.*index = -1;
}

template <class T>
void Append(std::vector<T*>& list, T& item, int T::*index) {
  item.*index = static_cast<int>(list.size());
  list.push_back(&item);
}

// Moves a proxy from the live store to the destroyed list.
template <class T>
void Retire(std::vector<SlabPtr<T>>& store, std::vector<SlabPtr<T>>& destroyed, T& item) {
  // Only the owning pointer moves; the proxy keeps its address, so queues, body lists and Bullet
  // user pointers that refer to it stay valid. If the item was last, nothing took its slot and no
  // index needs correcting.
  int i = item.storeIndex;
  destroyed.push_back(std::move(store[i]));
  std::swap(store[i], store.back());
  store.pop_back();
  if (i < static_cast<int>(store.size())) store[i]->storeIndex = i;
  item.storeIndex = -1;
}

int DepthOf(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
  return depth;
}

// Serials break ties between bodies of equal depth, which makes the order the same on every run
// with the same creation order.
bool WritesBackFirst(const BodyProxy* a, const BodyProxy* b) {
  return a->depth != b->depth ? a->depth < b->depth : a->serial < b->serial;
}

}  // namespace

SceneMirror::SceneMirror(Simulation& simulation)
    : _simulation(simulation), _shapeSlab(ShapeSlotSize(), 16) {}

SceneMirror::~SceneMirror() {
  // Everything leaves Bullet in one batch before the proxies are freed.
  CompactInWorld();
  // The list was compacted first so that a body already handed to RemoveLater is not handed over
  // twice. Destroyed bodies that no Flush has handled yet are still in it.
  for (BodyProxy* b : _inWorld) _simulation.RemoveLater(*b->body);
  for (auto* store : {&_colliders, &_destroyedColliders})
    for (auto& p : *store)
      if (p->objectInWorld) _simulation.RemoveLater(*p->object);
  _simulation.ApplyRemovals();
}

// ---- hooks ---------------------------------------------------------------------

ColliderProxy& SceneMirror::Create(Collider& collider) {
  auto owned = MakeIn<ColliderProxy>(_colliderSlab);
  ColliderProxy& p = *owned;
  p.component = &collider;
  p.transform = &collider.transform();
  // Colliders and bodies draw from the same counter, so a serial is unique across both kinds.
  p.serial = ++_lastSerial;
  p.applied = collider.Shape(collider.transform().LossyScale());
  p.shape = MakeShape(_shapeSlab, p.applied);
  p.storeIndex = static_cast<int>(_colliders.size());
  _colliders.push_back(std::move(owned));
  return p;
}

void SceneMirror::Enable(ColliderProxy& p) {
  p.wantsSimulation = true;
  MarkPending(p);
}

void SceneMirror::Disable(ColliderProxy& p) {
  p.wantsSimulation = false;
  MarkPending(p);
}

void SceneMirror::Resize(ColliderProxy& p) {
  // Outside the simulation nothing needs marking, because PlaceStatic and Rebuild read the size
  // afresh when the collider comes in.
  if (p.inSimulation) MarkChanged(p);
}

// The queued proxy stays alive on the destroyed list, so the next Flush can still detach it from
// its body and take its object out of the world.
void SceneMirror::Destroy(ColliderProxy& p) {
  p.component = nullptr;
  p.wantsSimulation = false;
  MarkPending(p);
  Retire(_colliders, _destroyedColliders, p);
}

BodyProxy& SceneMirror::Create(Rigidbody& rigidbody) {
  auto owned = MakeIn<BodyProxy>(_bodySlab);
  BodyProxy& b = *owned;
  b.component = &rigidbody;
  b.transform = &rigidbody.transform();
  b.serial = ++_lastSerial;
  // Mass 1 and the empty shape only serve to construct the body; Rebuild sets the real shape and
  // mass before adding it to the world.
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &_noShape);
  b.body = MakeIn<btRigidBody>(_rigidBodySlab, info);
  b.body->setUserIndex(kBodyObject);
  b.body->setUserPointer(&b);
  b.body->setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
  b.storeIndex = static_cast<int>(_bodies.size());
  _bodies.push_back(std::move(owned));
  return b;
}

void SceneMirror::Enable(BodyProxy& b) {
  b.wantsSimulation = true;
  MarkPending(b);
}

void SceneMirror::Disable(BodyProxy& b) {
  b.wantsSimulation = false;
  MarkPending(b);
  // Each collider must look for a body again: it may join an enabled one higher up, or become
  // static if there is none.
  for (ColliderProxy* c : b.colliders) MarkPending(*c);
}

void SceneMirror::SettingsChanged(BodyProxy& b) {
  if (b.settingsChanged) return;
  b.settingsChanged = true;
  // A body is in the queue while either `pending` or `settingsChanged` is set. Each of the two
  // marking methods checks the other's flag before pushing, so a body marked both ways is queued
  // once.
  if (!b.pending) _pendingBodies.push_back(&b);
}

void SceneMirror::Destroy(BodyProxy& b) {
  Disable(b);
  b.component = nullptr;
  Retire(_bodies, _destroyedBodies, b);
}

void SceneMirror::MarkPending(ColliderProxy& p) {
  if (p.pending) return;
  p.pending = true;
  _pendingColliders.push_back(&p);
}

void SceneMirror::MarkPending(BodyProxy& b) {
  if (b.pending) return;
  b.pending = true;
  if (!b.settingsChanged) _pendingBodies.push_back(&b);
}

void SceneMirror::MarkChanged(ColliderProxy& p) {
  if (p.changed) return;
  p.changed = true;
  _changedColliders.push_back(&p);
}

void SceneMirror::MarkMoved(BodyProxy& b) {
  if (b.moved) return;
  b.moved = true;
  _movedBodies.push_back(&b);
}

// ---- structure -----------------------------------------------------------------

BodyProxy* SceneMirror::FindBody(const Collider& c) const {
  // The nearest body at or above the collider wins, but one that is not enabled is passed over in
  // favour of the next one up.
  for (const Transform* t = &c.transform(); t; t = t->Parent()) {
    Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
    if (rb && rb->_proxy && rb->_proxy->wantsSimulation) return rb->_proxy;
  }
  return nullptr;
}

void SceneMirror::Flush() {
  // Colliders first: they join or leave bodies, which then rebuild once.
  for (size_t i = 0; i < _pendingColliders.size(); ++i) {
    ColliderProxy& p = *_pendingColliders[i];
    p.pending = false;
    Attach(p);
  }
  _pendingColliders.clear();
  for (size_t i = 0; i < _pendingBodies.size(); ++i) {
    BodyProxy& b = *_pendingBodies[i];
    // A change of kinematic, crowd or effect needs a full rebuild, since the collision group is
    // chosen when the body is added. Other settings, such as mass or drag, are applied in place.
    bool rebuild = b.pending || (b.component && (b.component->IsKinematic() != b.kinematic ||
                                                 b.component->IsCrowd() != b.crowd ||
                                                 b.component->IsEffect() != b.effect));
    bool settings = b.settingsChanged;
    b.pending = b.settingsChanged = false;
    if (rebuild)
      Rebuild(b);
    else if (settings && b.inWorld)
      ApplySettings(b);
  }
  _pendingBodies.clear();
  CompactInWorld();
}

void SceneMirror::Attach(ColliderProxy& p) {
  BodyProxy* target = p.wantsSimulation ? FindBody(*p.component) : nullptr;
  // A destroyed collider has no component left to ask, so the value last applied stands.
  bool trigger = p.component ? p.component->IsTrigger() : p.isTrigger;
  // A collider disabled and enabled again before the Flush ends up here unchanged and keeps its
  // place in Bullet.
  if (p.inSimulation == p.wantsSimulation && target == p.body && trigger == p.isTrigger) return;
  Leave(p);
  if (!p.wantsSimulation) return;
  p.isTrigger = trigger;
  p.body = target;
  p.inSimulation = true;
  // A collider on the Rigidbody's own transform cannot move relative to it. One on a child object
  // can, so it goes on the watch list.
  p.onBodyObject = target && target->transform == p.transform;
  if (!p.onBodyObject) Append(_watched, p, &ColliderProxy::watchIndex);
  p.seenStamp = p.transform->ChangeStamp();
  if (target) {
    target->colliders.push_back(&p);
    if (!p.onBodyObject) ++target->collidersBelow;
    // The collider is not placed here: the body's Rebuild, later in the same Flush, adds it to the
    // shape or gives a trigger its own object.
    MarkPending(*target);
  } else {
    PlaceStatic(p);
  }
}

// What leaves for good (destroyed or disabled) goes out in the simulation's
// next batch of removals; what comes straight back leaves at once.
void SceneMirror::TakeOut(btCollisionObject& object, bool comesBack) {
  if (comesBack)
    _simulation.Remove(object);
  else
    _simulation.RemoveLater(object);
}

void SceneMirror::Leave(ColliderProxy& p) {
  if (!p.inSimulation) return;
  if (p.objectInWorld) {
    // `wantsSimulation` tells whether Attach is about to put the collider back, which decides
    // between removing it now and in the next batch.
    TakeOut(*p.object, p.wantsSimulation);
    p.objectInWorld = false;
  }
  if (p.bodyTriggerIndex >= 0) SwapRemove(_bodyTriggers, p, &ColliderProxy::bodyTriggerIndex);
  if (p.body) {
    auto& list = p.body->colliders;
    list.erase(std::find(list.begin(), list.end(), &p));
    if (!p.onBodyObject) --p.body->collidersBelow;
    MarkPending(*p.body);
    p.body = nullptr;
  }
  if (p.watchIndex >= 0) SwapRemove(_watched, p, &ColliderProxy::watchIndex);
  p.inSimulation = false;
}

btCollisionObject& SceneMirror::OwnObject(ColliderProxy& p) {
  if (!p.object) {
    p.object = std::make_unique<btCollisionObject>();
    p.object->setUserIndex(kColliderObject);
    p.object->setUserPointer(&p);
  }
  // Set on every call, because FitShape may have replaced the shape since the object was created.
  p.object->setCollisionShape(p.shape.get());
  return *p.object;
}

void SceneMirror::FitShape(ColliderProxy& p, const ColliderShape& shape) {
  // The shape is adjusted in place where possible. Otherwise the old one is freed, so both callers
  // take the object out of the world first and then hand it the new shape.
  if (!bullet::Resize(*p.shape, p.applied, shape)) p.shape = MakeShape(_shapeSlab, shape);
  p.applied = shape;
}

void SceneMirror::PlaceStatic(ColliderProxy& p) {
  const Transform& t = *p.transform;
  FitShape(p, p.component->Shape(t.LossyScale()));
  btCollisionObject& o = OwnObject(p);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (p.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  o.setWorldTransform(ShapePose(t, p.applied));
  _simulation.Add(o, p.isTrigger ? kStaticTriggerGroup : kStaticGroup);
  // Static objects never wake; pairs with sleeping bodies rest too.
  o.forceActivationState(ISLAND_SLEEPING);
  p.objectInWorld = true;
}

void SceneMirror::TakeOut(BodyProxy& b) {
  if (!b.inWorld) return;
  const bool comesBack = b.wantsSimulation;
  TakeOut(*b.body, comesBack);
  b.inWorld = false;
  // A body that comes back is put in again in order; one that leaves for good
  // leaves a hole, closed once for all of them at the end of the flush.
  if (comesBack)
    _inWorld.erase(std::find(_inWorld.begin(), _inWorld.end(), &b));
  else
    _inWorldHasHoles = true;
  for (ColliderProxy* c : b.colliders) {
    // Triggers on the body leave with it but stay in its collider list, from which Rebuild puts
    // them back.
    if (c->objectInWorld) TakeOut(*c->object, comesBack);
    c->objectInWorld = false;
    if (c->bodyTriggerIndex >= 0) SwapRemove(_bodyTriggers, *c, &ColliderProxy::bodyTriggerIndex);
  }
}

void SceneMirror::Rebuild(BodyProxy& b) {
  TakeOut(b);
  b.solids.clear();
  // A body that is leaving ends here, out of the world and with no solids.
  if (!b.wantsSimulation) return;
  const Transform& t = *b.transform;
  btTransform frame = TransformPose(t);
  btTransform toBody = frame.inverse();
  for (ColliderProxy* c : b.colliders) {
    const Transform& ct = *c->transform;
    FitShape(*c, c->component->Shape(ct.LossyScale()));
    // With no rotation, a body at x = 10 and a collider at x = 12 give a local x of 2.
    c->local = toBody * ShapePose(ct, c->applied);
    c->seenStamp = ct.ChangeStamp();
    if (!c->isTrigger) {
      // The index matches the child order BuildShape uses for the compound, and ColliderOf relies
      // on that to find the collider from a contact.
      c->childIndex = static_cast<int>(b.solids.size());
      b.solids.push_back(c);
    }
  }
  // The order matters: ApplySettings computes the inertia from this shape and refreshes
  // `kinematic`, `crowd` and `effect`, which select the group below.
  b.body->setCollisionShape(&BuildShape(b));
  ApplySettings(b);
  btTransform pose = frame * b.offset;
  b.body->setWorldTransform(pose);
  // Bullet works out a kinematic body's velocity from the difference between this pose and the
  // world transform; an old value here would turn the move into speed.
  b.body->setInterpolationWorldTransform(pose);
  b.hasWritten = false;
  // The first match wins, so a kinematic crowd body is in the kinematic group, and a body without
  // solids is in kNoGroup whatever its settings.
  int group = b.solids.empty() ? kNoGroup
              : b.kinematic    ? kKinematicGroup
              : b.crowd        ? kCrowdGroup
              : b.effect       ? kEffectGroup
                               : kDynamicGroup;
  _simulation.Add(*b.body, group);
  if (b.kinematic) {
    b.body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    b.body->forceActivationState(ACTIVE_TAG);
    b.body->setDeactivationTime(0);
  }
  b.inWorld = true;
  b.seenStamp = t.ChangeStamp();
  // Must be up to date before the insertion below, which sorts by it.
  b.depth = DepthOf(t);
  CompactInWorld();  // a body listed twice would be written back twice
  _inWorld.insert(std::upper_bound(_inWorld.begin(), _inWorld.end(), &b, WritesBackFirst), &b);
  for (ColliderProxy* c : b.colliders)
    if (c->isTrigger) AddBodyTrigger(*c, frame);
}

btCollisionShape& SceneMirror::BuildShape(BodyProxy& b) {
  b.offset.setIdentity();
  b.lone = b.solids.size() == 1 ? b.solids[0] : nullptr;
  btCollisionShape* shape = &_noShape;
  if (b.lone) {
    // Bullet takes the body's origin as its centre of mass, so the frame moves to the lone
    // collider. With several solids or none the offset stays identity and the centre of mass is
    // the Rigidbody's origin.
    b.offset = b.solids[0]->local;
    shape = b.solids[0]->shape.get();
  } else if (b.solids.size() > 1) {
    if (!b.compound) b.compound = std::make_unique<btCompoundShape>();
    // The children are added afresh because their poses and shapes may have changed. Taking the
    // last one first spares Bullet from moving another child into the gap.
    while (b.compound->getNumChildShapes() > 0)
      b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    for (ColliderProxy* c : b.solids) b.compound->addChildShape(c->local, c->shape.get());
    shape = b.compound.get();
  }
  b.offsetInverse = b.offset.inverse();
  return *shape;
}

void SceneMirror::ApplySettings(BodyProxy& b) {
  const Rigidbody& rb = *b.component;
  btRigidBody& body = *b.body;
  b.kinematic = rb.IsKinematic();
  b.crowd = rb.IsCrowd();
  b.effect = rb.IsEffect();
  btScalar mass = 0;
  btVector3 inertia(0, 0, 0);
  if (!b.kinematic) {
    // Bullet treats mass 0 as immovable, so a dynamic body gets at least a tiny mass.
    mass = std::max(rb.Mass(), 1e-6f);
    // There is no shape to compute from, and zero inertia would stop the body from turning. A mass
    // of 2 gives 0.2 on each axis.
    if (b.solids.empty())
      inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a small ball's
    else
      body.getCollisionShape()->calculateLocalInertia(mass, inertia);
  }
  body.setMassProps(mass, inertia);
  body.updateInertiaTensor();
  // setMassProps marks a body of zero mass as static, so that flag is cleared before a kinematic
  // body gets its own.
  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  // Drag is a rate per second; Bullet wants the fraction lost per second.
  body.setDamping(1 - std::exp(-std::max(rb.Drag(), 0.0f)),
                  1 - std::exp(-std::max(rb.AngularDrag(), 0.0f)));
  RigidbodyConstraints c = rb.Constraints();
  // A factor of 0 blocks an axis and 1 leaves it free: freezing only rotation about X gives an
  // angular factor of (0, 1, 1).
  auto freeAxis = [&](RigidbodyConstraints frozen) {
    return HasConstraint(c, frozen) ? 0.0f : 1.0f;
  };
  body.setLinearFactor({freeAxis(RigidbodyConstraints::FreezePositionX),
                        freeAxis(RigidbodyConstraints::FreezePositionY),
                        freeAxis(RigidbodyConstraints::FreezePositionZ)});
  body.setAngularFactor({freeAxis(RigidbodyConstraints::FreezeRotationX),
                         freeAxis(RigidbodyConstraints::FreezeRotationY),
                         freeAxis(RigidbodyConstraints::FreezeRotationZ)});
  // Must follow setMassProps, because Bullet's setGravity multiplies by the mass the body has at
  // that moment.
  ApplyGravity(b);
}

// A crowd body standing on the ground plane is held there (HoldOnGround).
void SceneMirror::ApplyGravity(BodyProxy& b) {
  btRigidBody& body = *b.body;
  if (b.component->UseGravity() && !(b.crowd && b.grounded)) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(_simulation.World().getGravity());
  } else {
    // Zero gravity alone would not last: without this flag Bullet gives a dynamic body the world's
    // gravity when it is added.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
}

void SceneMirror::AddBodyTrigger(ColliderProxy& p, const btTransform& bodyFrame) {
  btCollisionObject& o = OwnObject(p);
  o.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // `p.local` is relative to the Rigidbody's transform, so the plain frame is used here, without
  // the body's offset.
  o.setWorldTransform(bodyFrame * p.local);
  _simulation.Add(o, kBodyTriggerGroup);
  // Bullet skips pairs in which both objects are inactive, so the trigger stays active to keep
  // noticing sleeping bodies.
  o.forceActivationState(DISABLE_DEACTIVATION);
  p.objectInWorld = true;
  Append(_bodyTriggers, p, &ColliderProxy::bodyTriggerIndex);
}

void SceneMirror::CompactInWorld() {
  if (!_inWorldHasHoles) return;
  // Erasing this way keeps the remaining bodies in order, which the sorted insertion in Rebuild
  // depends on.
  std::erase_if(_inWorld, [](const BodyProxy* b) { return !b->inWorld; });
  _inWorldHasHoles = false;
}

void SceneMirror::FreeDestroyed() {
  // While the hold is set, destroyed proxies simply pile up, and a later call frees them.
  if (_holdDestroyed) return;
  _simulation.ApplyRemovals();  // Bullet lets go of them before they are freed
  _destroyedColliders.clear();
  _destroyedBodies.clear();
}

ColliderProxy* SceneMirror::ColliderOf(const btCollisionObject& o, int childIndex) const {
  if (o.getUserIndex() == kColliderObject) return static_cast<ColliderProxy*>(o.getUserPointer());
  if (o.getUserIndex() != kBodyObject) return nullptr;  // the ground plane
  const auto& b = *static_cast<const BodyProxy*>(o.getUserPointer());
  // The child index matters only for a compound; a lone collider is the answer whatever index
  // Bullet reports.
  if (b.lone) return b.lone;
  const auto& solids = b.solids;
  // Also covers a body without solids, for which no index is in range.
  if (childIndex < 0 || childIndex >= static_cast<int>(solids.size())) return nullptr;
  return solids[childIndex];
}

}  // namespace lump::bullet
