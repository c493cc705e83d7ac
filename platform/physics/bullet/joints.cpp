/*
 * Brings the constraints in line with the bodies: Enable just registers a proxy, and Sync later
 * decides whether its constraint should exist, calling Place or TakeOut. A constraint holds on to
 * the two Bullet bodies it was built for, so Sync rebuilds it when either differs, and Release
 * must be called before such a body goes away.
 */
#include "platform/physics/bullet/joints.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/bullet/bullet_math.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/rigidbody.h"

namespace lump::bullet {
namespace {

constexpr float kDegreesToRadians = 0.017453292f;
// How hard the limits push back (Bullet's usual ragdoll settings).
constexpr float kLimitSoftness = 0.9f, kLimitBias = 0.3f, kLimitRelaxation = 1.0f;

// A body without solid colliders counts as absent here, so a joint on it is taken out.
BodyProxy* InSimulation(const Rigidbody* rb, BodyProxy* proxy) {
  return rb && proxy && proxy->inWorld && !proxy->solids.empty() ? proxy : nullptr;
}

}  // namespace

Joints::~Joints() {
  for (auto& p : _joints) TakeOut(*p);
}

void Joints::Enable(CharacterJoint& joint) {
  if (joint._proxy) return;
  auto p = std::make_unique<JointProxy>();
  p->component = &joint;
  joint._proxy = p.get();
  _joints.push_back(std::move(p));
}

void Joints::Disable(CharacterJoint& joint) {
  JointProxy* p = joint._proxy;
  if (!p) return;
  TakeOut(*p);
  joint._proxy = nullptr;
  _joints.erase(std::find_if(_joints.begin(), _joints.end(),
                             [&](const auto& owned) { return owned.get() == p; }));
}

bool Joints::IsActing(const CharacterJoint& joint) const {
  return joint._proxy && joint._proxy->inWorld;
}

// The proxy stays registered, so a later Sync can build the constraint anew.
void Joints::Release(const btRigidBody& body) {
  for (auto& p : _joints)
    if (p->inWorld && (p->bodyA == &body || p->bodyB == &body)) TakeOut(*p);
}

void Joints::Sync() {
  for (auto& owned : _joints) {
    JointProxy& p = *owned;
    CharacterJoint& joint = *p.component;
    Rigidbody* own = joint.gameObject().GetComponent<Rigidbody>();
    Rigidbody* other = joint.ConnectedBody();
    BodyProxy* a = InSimulation(own, own ? own->_proxy : nullptr);
    BodyProxy* b = InSimulation(other, other ? other->_proxy : nullptr);
    // A joint whose connected body is gone holds nothing: the limb falls free.
    bool connected = joint._hadConnectedBody ? b != nullptr : true;
    // At least one end must be able to move: a kinematic `a` needs a dynamic `b`, while a dynamic
    // `a` may also hang from the world.
    bool wanted = a && connected && (!a->kinematic || (b && !b->kinematic));
    if (!wanted) {
      TakeOut(p);
      continue;
    }
    btRigidBody* bodyB = b ? b->body.get() : &btTypedConstraint::getFixedBody();
    if (p.inWorld && p.bodyA == a->body.get() && p.bodyB == bodyB) continue;
    TakeOut(p);
    Place(p, *a, b);
  }
}

void Joints::Place(JointProxy& p, BodyProxy& a, BodyProxy* b) {
  const CharacterJoint& joint = *p.component;
  const CharacterJoint::Rest& own = joint._ownRest;
  const CharacterJoint::Rest& connected = joint._connectedRest;
  // Rest poses are relative to the Rigidbody's transform, but Bullet measures from the shifted
  // body frame. Without rotation, an offset of y = 1 turns a rest position of y = 1.5 into 0.5.
  btTransform frameA = a.offsetInverse * Pose(own.position, own.rotation);
  btTransform frameB = Pose(connected.position, connected.rotation);
  // Without a connected body the rest pose is used unchanged as a world pose, since Bullet's fixed
  // body sits at the origin.
  if (b) frameB = b->offsetInverse * frameB;
  p.bodyA = a.body.get();
  p.bodyB = b ? b->body.get() : &btTypedConstraint::getFixedBody();
  p.constraint = std::make_unique<btConeTwistConstraint>(*p.bodyA, *p.bodyB, frameA, frameB);
  float swing = joint.SwingLimit() * kDegreesToRadians;
  p.constraint->setLimit(swing, swing, joint.TwistLimit() * kDegreesToRadians, kLimitSoftness,
                         kLimitBias, kLimitRelaxation);
  // Bones that touch at a joint must not push each other apart.
  _simulation.World().addConstraint(p.constraint.get(), true);
  p.inWorld = true;
  // A sleeping body would not respond to the new constraint until something else woke it.
  p.bodyA->activate(true);
  if (b) p.bodyB->activate(true);
}

void Joints::TakeOut(JointProxy& p) {
  if (!p.inWorld) return;
  // The world keeps a raw pointer to the constraint, so it must be removed there before it is
  // freed.
  _simulation.World().removeConstraint(p.constraint.get());
  p.constraint.reset();
  p.inWorld = false;
}

}  // namespace lump::bullet
