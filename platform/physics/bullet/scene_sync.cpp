// The per-step half of SceneMirror: noticing what moved, following it, and
// writing dynamic bodies back after the step.
#include <cmath>

#include "platform/physics/bullet/bullet_math.h"
#include "platform/physics/bullet/scene_mirror.h"
#include "platform/physics/bullet/shapes.h"

namespace lump::bullet {

namespace {

constexpr btScalar kPoseTolerance = 1e-6f;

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

void SceneMirror::WriteBack() {
  for (BodyProxy* b : _inWorld) {
    if (b->kinematic || !(b->awake || b->body->isActive())) continue;
    btTransform frame = b->body->getWorldTransform() * b->offsetInverse;
    b->transform->SetPositionAndRotation(FromBt(frame.getOrigin()), FromBt(frame.getRotation()));
    b->seenStamp = b->transform->ChangeStamp();
    if (b->collidersBelow == 0) continue;
    for (ColliderProxy* c : b->colliders)
      if (!c->onBodyObject) c->seenStamp = c->transform->ChangeStamp();
  }
}

}  // namespace lump::bullet
