/*
 * Runs the physics step, delivers contact reports, answers raycasts and connects components to
 * their Bullet counterparts. Components call the private hooks, which reach the mirror or the
 * joints through a proxy made at the first enabling and kept until destruction. A fixed step syncs
 * the scene into Bullet, steps it, writes poses back and then reports contacts, so behaviours see
 * the poses after the step.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/physics/bullet/bullet_math.h"
#include "platform/physics/bullet/contact_reports.h"
#include "platform/physics/bullet/contact_tracker.h"
#include "platform/physics/bullet/joints.h"
#include "platform/physics/bullet/scene_mirror.h"
#include "platform/physics/bullet/simulation.h"
#include "platform/physics/rigidbody.h"

namespace lump {

namespace {
// Rays "without a limit" still need an end point.
constexpr float kLongestRay = 1e6f;
}  // namespace

// The mirror and the joints refer to the simulation, which is declared before them and so is
// destroyed after them.
PhysicsWorld::PhysicsWorld(World& world, PhysicsSettings settings)
    : _world(world),
      _simulation(std::make_unique<bullet::Simulation>(settings)),
      _mirror(std::make_unique<bullet::SceneMirror>(*_simulation)),
      _joints(std::make_unique<bullet::Joints>(*_simulation)),
      _contacts(std::make_unique<bullet::ContactTracker>()),
      _reports(std::make_unique<bullet::ContactReports>(world)) {}

// Defined here because the unique_ptr members need the complete bullet types to delete them.
PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::Gravity() const {
  return bullet::FromBt(_simulation->World().getGravity());
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
  // Bullet hands the world's gravity to bodies as they are added; the ones
  // already there are told here.
  _simulation->World().setGravity(bullet::ToBt(gravity));
  btCollisionObjectArray& objects = _simulation->World().getCollisionObjectArray();
  // The upcast gives null for objects that aren't rigid bodies. Bodies flagged
  // BT_DISABLE_WORLD_GRAVITY keep their own gravity.
  for (int i = 0; i < objects.size(); ++i)
    if (auto* body = btRigidBody::upcast(objects[i]))
      if (!(body->getFlags() & BT_DISABLE_WORLD_GRAVITY)) body->setGravity(bullet::ToBt(gravity));
}

// ---- the step --------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
  _mirror->Sync(true);
}

void PhysicsWorld::OnFixedStep() {
  _mirror->Sync(false);
  _joints->Sync();
  _simulation->Step(_world.Time().FixedDeltaTime());
  _mirror->WriteBack(_world.Time().FixedDeltaTime());
  // Contacts are gathered between Begin and Finish; DeliverReports then reads the exits, entries
  // and stays.
  _contacts->Begin();
  bullet::CollectContacts(_simulation->Dispatcher(), *_mirror, *_contacts);
  _contacts->Finish();
  DeliverReports();
}

bool PhysicsWorld::IsActing(const CharacterJoint& joint) const {
  return _joints->IsActing(joint);
}

void PhysicsWorld::Enable(CharacterJoint& joint) {
  _joints->Enable(joint);
}

void PhysicsWorld::Disable(CharacterJoint& joint) {
  _joints->Disable(joint);
}

void PhysicsWorld::DeliverReports() {
  // Reports run behaviours' code, which may destroy colliders while these lists are still being
  // walked.
  _mirror->HoldDestroyed(true);
  for (bullet::ContactPair* p : _contacts->Exits()) {
    if (p->ended) continue;
    // Marked before the report goes out, so the pair already counts as ended if the behaviour
    // changes the scene from within it.
    p->ended = true;
    _reports->Exit(*p);
  }
  for (bullet::ContactPair* p : _contacts->Entries()) {
    // Tested again here, since a report sent earlier in this delivery may have ended the pair.
    if (p->ended) continue;
    p->reported = true;
    _reports->Entry(*p, _contacts->ContactsOf(*p));
  }
  for (bullet::ContactPair* p : _contacts->Stays())
    if (!p->ended) _reports->Stay(*p);
  _mirror->HoldDestroyed(false);
  _contacts->EndDelivery();
}

// ---- queries ---------------------------------------------------------------------

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance,
                           QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, triggers);
}

// The direction needn't have unit length. `hit` is written only when the result is true.
bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           QueryTriggerInteraction triggers) {
  float length = direction.Magnitude();
  // Written as a negation so that a NaN distance is refused too.
  if (length < 1e-12f || !(maxDistance > 0)) return false;
  // An infinite distance would give an end point that isn't finite.
  float distance = std::min(maxDistance, kLongestRay);
  // For direction (0, 0, 2) and distance 10 the factor is 5, so the ray ends 10 along z.
  Vector3 end = origin + direction * (distance / length);
  SyncTransforms();
  bullet::RayResult r;
  if (!_simulation->Raycast(bullet::ToBt(origin), bullet::ToBt(end),
                            triggers == QueryTriggerInteraction::Ignore, r))
    return false;
  bullet::ColliderProxy* p = _mirror->ColliderOf(*r.object, r.childIndex);
  if (!p || !p->component) return false;
  hit.collider = p->component;
  hit.point = bullet::FromBt(r.point);
  hit.normal = bullet::FromBt(r.normal).Normalized();
  // The fraction runs along the shortened ray: 0.25 of 10 is 2.5.
  hit.distance = r.fraction * distance;
  return true;
}

// ---- component hooks -------------------------------------------------------------

void PhysicsWorld::Enable(Collider& c) {
  if (!c._proxy) c._proxy = &_mirror->Create(c);
  _mirror->Enable(*c._proxy);
}

void PhysicsWorld::Disable(Collider& c) {
  if (c._proxy) _mirror->Disable(*c._proxy);
}

void PhysicsWorld::ShapeChanged(Collider& c) {
  if (c._proxy) _mirror->Resize(*c._proxy);
}

void PhysicsWorld::TriggerChanged(Collider& c) {
  if (c._proxy) _mirror->Reattach(*c._proxy);
}

void PhysicsWorld::Destroyed(Collider& c) {
  if (!c._proxy) return;
  // The last moment the collider can be named: its pairs end now.
  _contacts->EndContactsOf(*c._proxy, [&](bullet::ContactPair& pair) { _reports->Exit(pair); });
  // Comes after the exits, whose pairs still refer to this proxy.
  _mirror->Destroy(*c._proxy);
  c._proxy = nullptr;
}

void PhysicsWorld::Enable(Rigidbody& rb) {
  // Velocities set before the body existed are kept in the component and handed over once, here.
  if (!rb._proxy) {
    rb._proxy = &_mirror->Create(rb);
    rb._proxy->body->setLinearVelocity(bullet::ToBt(rb._velocity));
    rb._proxy->body->setAngularVelocity(bullet::ToBt(rb._angularVelocity));
  }
  _mirror->Enable(*rb._proxy);
  // Colliders below may have been static or joined to a body higher up until now.
  ReattachCollidersBelow(rb);
}

void PhysicsWorld::Disable(Rigidbody& rb) {
  if (!rb._proxy) return;
  // Constraints refer to the Bullet body, so they let go before it leaves the world.
  _joints->Release(*rb._proxy->body);
  _mirror->Disable(*rb._proxy);
}

void PhysicsWorld::SettingsChanged(Rigidbody& rb) {
  if (rb._proxy) _mirror->SettingsChanged(*rb._proxy);
}

void PhysicsWorld::Destroyed(Rigidbody& rb) {
  if (!rb._proxy) return;
  _joints->Release(*rb._proxy->body);
  _mirror->Destroy(*rb._proxy);
  rb._proxy = nullptr;
}

void PhysicsWorld::ReattachCollidersBelow(Rigidbody& rb) {
  _scratch.clear();
  rb.gameObject().GetComponentsInChildren(_scratch);
  // Colliders that were never enabled have no proxy and nothing to reattach.
  for (Collider* c : _scratch)
    if (c->_proxy) _mirror->Reattach(*c->_proxy);
}

}  // namespace lump
