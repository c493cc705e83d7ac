#pragma once
// Delivers contact reports to behaviours: for each side of a pair, to the
// active, enabled behaviours that override the callback, on the collider's
// object and then on its Rigidbody's object when that differs, in component
// order. A callback may destroy anything: delivery stops for a side whose
// collider or object is gone, so no report names a destroyed object.

#include "platform/physics/bullet/contact_tracker.h"

namespace lump {
class World;
}

namespace lump::bullet {

class ContactReports {
 public:
  explicit ContactReports(World& world) : _world(world) {}

  void Entry(const ContactPair& pair, const EntryContacts* contacts);
  void Stay(const ContactPair& pair);
  void Exit(const ContactPair& pair);

 private:
  enum class Kind { Enter, Stay, Exit };
  void Trigger(const ContactPair& pair, Kind kind);
  void Collide(const ContactPair& pair, Kind kind, const EntryContacts* contacts);
  template <class Call>
  void ToSide(const ColliderProxy& self, const ColliderProxy& other, uint32_t bit, const char* name,
              Call&& call);
  template <class Call>
  bool ToObject(GameObject& target, const ColliderProxy& self, const ColliderProxy& other,
                uint32_t bit, const char* name, Call&& call);

  World& _world;
};

}  // namespace lump::bullet
