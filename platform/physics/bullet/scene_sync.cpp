// The per-step half of SceneMirror: noticing what moved, following it, and
// writing dynamic bodies back after the step.
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/physics/bullet/bullet_math.h"
#include "platform/physics/bullet/scene_mirror.h"
#include "platform/physics/bullet/shapes.h"
#include "platform/physics/rigidbody.h"

namespace lump::bullet {

namespace {

constexpr btScalar kPoseTolerance = 1e-6f;
// How far above the ground plane a crowd body still stands on it.
constexpr btScalar kGroundTolerance = 1e-3f;

bool SamePose(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > kPoseTolerance * kPoseTolerance) return false;
  btQuaternion qa = a.getRotation(), qb = b.getRotation();
  return std::abs(std::abs(qa.dot(qb)) - 1) < kPoseTolerance;
}

}  // namespace

void SceneMirror::Sync(bool forQuery) {
  Flush();
  DetectChanges();
  Flush();
  ApplyColliderChanges(forQuery);
  ApplyBodyMoves(forQuery);
  PlaceBodyTriggers(forQuery);
  FreeDestroyed();
}

void SceneMirror::DetectChanges() {
  for (ColliderProxy* p : _watched) {
    uint64_t stamp = p->transform->ChangeStamp();
    if (stamp == p->seenStamp) continue;
    p->seenStamp = stamp;
    MarkChanged(*p);
    // Re-parenting can move a collider to another body.
    if (FindBody(*p->component) != p->body) MarkPending(*p);
  }
  for (BodyProxy* b : _inWorld) {
    b->awake = b->body->isActive();
    uint64_t stamp = b->transform->ChangeStamp();
    if (stamp == b->seenStamp) continue;
    b->seenStamp = stamp;
    MarkMoved(*b);
    for (ColliderProxy* c : b->colliders)
      if (c->onBodyObject) MarkChanged(*c);
  }
}

void SceneMirror::ApplyColliderChanges(bool forQuery) {
  for (size_t i = 0; i < _changedColliders.size(); ++i) {
    ColliderProxy& p = *_changedColliders[i];
    p.changed = false;
    if (p.component && p.inSimulation) Refresh(p, forQuery);
  }
  _changedColliders.clear();
}

void SceneMirror::Refresh(ColliderProxy& p, bool forQuery) {
  const Transform& t = *p.transform;
  ColliderShape shape = p.component->Shape(t.LossyScale());
  bool resized = !(shape == p.applied);
  SlabPtr<btConvexInternalShape> replaced;
  if (resized && !bullet::Resize(*p.shape, p.applied, shape)) {
    replaced = std::move(p.shape);  // kept until nothing refers to it
    p.shape = MakeShape(_shapeSlab, shape);
  }
  p.applied = shape;
  if (!p.body) {
    if (replaced) {
      _simulation.Remove(*p.object);
      p.objectInWorld = false;
      return PlaceStatic(p);
    }
    p.object->setWorldTransform(ShapePose(t, shape));
    _simulation.UpdateBounds(*p.object);
    return;
  }
  BodyProxy& b = *p.body;
  if (replaced) return Rebuild(b);
  btTransform local = TransformPose(*b.transform).inverse() * ShapePose(t, shape);
  bool moved = !SamePose(local, p.local);
  p.local = local;
  if (p.isTrigger || (!moved && !resized)) return;
  if (b.solids.size() == 1) {
    b.offset = local;
    b.offsetInverse = local.inverse();
    MarkMoved(b);
  } else {
    b.compound->updateChildTransform(p.childIndex, local, true);
  }
  if (resized && !b.kinematic) {
    ApplySettings(b);  // the mass is spread over another shape now
    b.body->activate(true);
  }
  if (forQuery) _simulation.UpdateBounds(*b.body);
}

void SceneMirror::ApplyBodyMoves(bool forQuery) {
  for (size_t i = 0; i < _movedBodies.size(); ++i) {
    BodyProxy& b = *_movedBodies[i];
    b.moved = false;
    if (!b.component || !b.inWorld) continue;
    btTransform pose = TransformPose(*b.transform) * b.offset;
    b.body->setWorldTransform(pose);
    b.hasWritten = false;
    // A kinematic body gets there during the step, with the velocity that
    // takes it there; a dynamic one jumps.
    if (!b.kinematic) {
      b.body->setInterpolationWorldTransform(pose);
      b.body->activate(true);
    }
    if (forQuery) _simulation.UpdateBounds(*b.body);
  }
  _movedBodies.clear();
}

void SceneMirror::PlaceBodyTriggers(bool forQuery) {
  for (ColliderProxy* p : _bodyTriggers) {
    const BodyProxy& b = *p->body;
    p->object->setWorldTransform(b.body->getWorldTransform() * b.offsetInverse * p->local);
    if (forQuery) _simulation.UpdateBounds(*p->object);
  }
}

// A crowd body never pairs with the ground plane (kGroundGroup): where it
// reaches the plane it is held on it here as the contact would hold it,
// lifted out, its fall stopped, its sliding slowed by the friction of the two,
// and it feels no gravity while it stands there. Above the plane it falls.
void SceneMirror::HoldOnGround(BodyProxy& b, float ground, float seconds) {
  btRigidBody& body = *b.body;
  btVector3 low, high;
  body.getCollisionShape()->getAabb(body.getWorldTransform(), low, high);
  const btScalar depth = ground - low.y();
  const bool grounded = depth > -kGroundTolerance;
  if (grounded) {
    if (depth > 0) {
      btTransform lifted = body.getWorldTransform();
      lifted.getOrigin().setY(lifted.getOrigin().y() + depth);
      body.setWorldTransform(lifted);
      body.setInterpolationWorldTransform(lifted);
    }
    btVector3 v = body.getLinearVelocity();
    v.setY(std::max<btScalar>(v.y(), 0));
    btVector3 sliding(v.x(), 0, v.z());
    const btScalar speed = sliding.length();
    const btScalar weight = b.component->UseGravity() ? -_simulation.World().getGravity().y() : 0;
    const btScalar slowing = body.getFriction() * _simulation.GroundFriction() * weight * seconds;
    if (speed > 0) v -= sliding * (std::min(slowing, speed) / speed);
    body.setLinearVelocity(v);
  }
  if (grounded == b.grounded) return;
  b.grounded = grounded;
  ApplyGravity(b);
}

void SceneMirror::WriteBack(float seconds) {
  const std::optional<float> ground = _simulation.GroundHeight();
  for (BodyProxy* b : _inWorld) {
    if (b->kinematic || !(b->awake || b->body->isActive())) continue;
    if (b->crowd && ground) HoldOnGround(*b, *ground, seconds);
    // An awake body that did not move costs nothing; one that did not turn (a
    // walker turns only when the game turns it) writes its position alone.
    const btTransform& pose = b->body->getWorldTransform();
    const bool turned = !b->hasWritten || !(pose.getBasis() == b->written.getBasis());
    if (!turned && pose.getOrigin() == b->written.getOrigin()) continue;
    const btTransform frame = pose * b->offsetInverse;
    if (turned)
      b->transform->SetPositionAndRotation(FromBt(frame.getOrigin()), FromBt(frame.getRotation()));
    else
      b->transform->SetPosition(FromBt(frame.getOrigin()));
    b->written = pose;
    b->hasWritten = true;
    b->seenStamp = b->transform->ChangeStamp();
    if (b->collidersBelow == 0) continue;
    for (ColliderProxy* c : b->colliders)
      if (!c->onBodyObject) c->seenStamp = c->transform->ChangeStamp();
  }
}

}  // namespace lump::bullet
