/*
 * Delivers trigger and collision callbacks for a pair of colliders to the behaviours on both
 * sides. Entry, Stay and Exit choose the callback, Trigger and Collide run it once from each
 * collider's point of view, and ToSide passes it to the collider's own object, then to its
 * rigidbody's object if that is another one. Handlers may destroy what is being reported, so the
 * component pointers are tested again after each call.
 */
#include "platform/physics/bullet/contact_reports.h"

#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"

namespace lump::bullet {

namespace {

Rigidbody* RigidbodyOf(const ColliderProxy& p) {
  return p.body ? p.body->component : nullptr;
}

// The side's view of an entry: the points as seen from `self`.
Collision CollisionWith(const ColliderProxy& other, bool selfIsA, const EntryContacts* contacts) {
  Collision c(*other.component, RigidbodyOf(other));
  if (!contacts) return c;
  for (int i = 0; i < contacts->count; ++i) {
    ContactPoint p = contacts->points[i];
    // The stored normals are oriented for side a; side b gets them reversed, on a copy, so the
    // shared contacts stay unchanged.
    if (!selfIsA) p.normal = -p.normal;
    c.AddContact(p);
  }
  return c;
}

}  // namespace

void ContactReports::Entry(const ContactPair& pair, const EntryContacts* contacts) {
  if (pair.trigger)
    Trigger(pair, Kind::Enter);
  else
    Collide(pair, Kind::Enter, contacts);
}

// Goes straight to the trigger callbacks without looking at pair.trigger; collisions have no stay
// report here.
void ContactReports::Stay(const ContactPair& pair) {
  Trigger(pair, Kind::Stay);
}

void ContactReports::Exit(const ContactPair& pair) {
  if (pair.trigger)
    Trigger(pair, Kind::Exit);
  else
    Collide(pair, Kind::Exit, nullptr);
}

void ContactReports::Trigger(const ContactPair& pair, Kind kind) {
  // The three tables are indexed by Kind, so their order must match Enter, Stay, Exit.
  static constexpr uint32_t kBits[] = {kCallsTriggerEnter, kCallsTriggerStay, kCallsTriggerExit};
  static constexpr const char* kNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
  static constexpr void (Behaviour::*kCalls[])(Collider&) = {
      &Behaviour::OnTriggerEnter, &Behaviour::OnTriggerStay, &Behaviour::OnTriggerExit};
  int k = static_cast<int>(kind);
  auto side = [&](const ColliderProxy& self, const ColliderProxy& other) {
    ToSide(self, other, kBits[k], kNames[k],
           [&](Behaviour& b) { (b.*kCalls[k])(*other.component); });
  };
  side(*pair.a, *pair.b);
  side(*pair.b, *pair.a);
}

void ContactReports::Collide(const ContactPair& pair, Kind kind, const EntryContacts* contacts) {
  bool enter = kind == Kind::Enter;
  uint32_t bit = enter ? kCallsCollisionEnter : kCallsCollisionExit;
  const char* name = enter ? "OnCollisionEnter" : "OnCollisionExit";
  auto side = [&](const ColliderProxy& self, const ColliderProxy& other, bool selfIsA) {
    ToSide(self, other, bit, name, [&](Behaviour& b) {
      // Built anew for each behaviour, so no handler receives an object that an earlier one has
      // changed.
      Collision c = CollisionWith(other, selfIsA, contacts);
      enter ? b.OnCollisionEnter(c) : b.OnCollisionExit(c);
    });
  };
  side(*pair.a, *pair.b, true);
  side(*pair.b, *pair.a, false);
}

template <class Call>
void ContactReports::ToSide(const ColliderProxy& self, const ColliderProxy& other, uint32_t bit,
                            const char* name, Call&& call) {
  // Handlers run for the first side may have cleared either component before the second side gets
  // its turn.
  if (!self.component || !other.component) return;
  // On false, self.component may be null, so nothing below may dereference it.
  if (!ToObject(self.component->gameObject(), self, other, bit, name, call)) return;
  Rigidbody* rb = RigidbodyOf(self);
  // A collider on the same object as its rigidbody would otherwise be reported twice.
  if (rb && &rb->gameObject() != &self.component->gameObject())
    ToObject(rb->gameObject(), self, other, bit, name, call);
}

template <class Call>
bool ContactReports::ToObject(GameObject& target, const ColliderProxy& self,
                              const ColliderProxy& other, uint32_t bit, const char* name,
                              Call&& call) {
  Ref<GameObject> alive(target);
  // The count is read again on each pass because a handler can add or remove components.
  for (int i = 0; i < target.ComponentCount(); ++i) {
    Component& c = target.ComponentAt(i);
    // The downcast below relies on this test: only a Behaviour may answer true for these callback
    // bits.
    if (!c.Receives(bit) || !c.IsActiveAndEnabled()) continue;
    auto& b = static_cast<Behaviour&>(c);
    _world.Guarded(b, name, [&] { call(b); });
    // Checked before the loop touches target again, since the call may have destroyed it or either
    // collider.
    if (!alive || !self.component || !other.component) return false;
  }
  return true;
}

}  // namespace lump::bullet
