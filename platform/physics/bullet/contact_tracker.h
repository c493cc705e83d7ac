#pragma once
// Which colliders touch, step after step. After each Bullet step the
// touching pairs are gathered from Bullet's contact manifolds, sorted by
// the colliders' serials and compared with the previous step's: pairs that
// stopped touching exit, new ones enter, lasting trigger pairs stay.
// Pairs involve a Rigidbody by construction (see the collision groups).

#include <cstdint>
#include <vector>

#include "platform/physics/bullet/proxies.h"
#include "platform/physics/collision.h"

namespace lump::bullet {

class SceneMirror;

// Bullet keeps contact points up to a few centimetres apart; closer than
// this counts as touching, as mainstream engines' contact offset does.
constexpr btScalar kContactOffset = 0.01f;

struct ContactPair {
  uint64_t key = 0;  // older collider's serial << 32 | the newer one's
  bool trigger = false;
  ColliderProxy* a = nullptr;  // the older collider
  ColliderProxy* b = nullptr;
  bool aIsBody0 = true;                            // which side of the manifold `a` is on
  const btPersistentManifold* manifold = nullptr;  // valid during this step's Finish only
  bool reported = false;                           // its entry was delivered
  bool ended = false;    // its exit was delivered, or it died with a collider
  bool exiting = false;  // in the previous step's list: no longer touching
  int entryContacts = -1;
  int nextOfA = -1, nextOfB = -1;  // the next pair of `a` and of `b` in the list
};

// An entry's contact points as seen from the pair's `a`.
struct EntryContacts {
  ContactPoint points[Collision::kMaxContacts];
  int count = 0;
};

class ContactTracker {
 public:
  void Begin();
  void Add(ColliderProxy& x, ColliderProxy& y, const btPersistentManifold& manifold, bool xIsBody0);
  void Finish();
  // Pointers into the pair lists, valid until EndDelivery.
  const std::vector<ContactPair*>& Exits() const { return _exits; }
  const std::vector<ContactPair*>& Entries() const { return _entries; }
  const std::vector<ContactPair*>& Stays() const { return _stays; }
  const EntryContacts* ContactsOf(const ContactPair& pair) const {
    return pair.entryContacts < 0 ? nullptr : &_entryContacts[pair.entryContacts];
  }
  void EndDelivery();

  // Ends every pair of `p` now (its collider is being destroyed), calling
  // `exit` for each one whose entry was delivered and whose exit was not.
  // Costs the pairs of `p`, not all pairs, so a level full of bodies goes
  // away quickly.
  template <class Fn>
  void EndContactsOf(const ColliderProxy& p, Fn&& exit);

 private:
  void Diff();
  void LinkPairsOfEachCollider();
  void CaptureEntryContacts(ContactPair& pair);

  uint64_t _finishes = 0;
  std::vector<ContactPair> _previous, _current;
  std::vector<ContactPair*> _exits, _entries, _stays;
  std::vector<EntryContacts> _entryContacts;
};

// Feeds the tracker with the touching pairs of this step's manifolds.
void CollectContacts(const btCollisionDispatcher& dispatcher, const SceneMirror& mirror,
                     ContactTracker& tracker);

template <class Fn>
void ContactTracker::EndContactsOf(const ColliderProxy& p, Fn&& exit) {
  int next = p.pairsOfFinish == _finishes ? p.firstPair : -1;
  for (int i = next; i >= 0; i = next) {
    ContactPair& c = _current[i];
    next = c.a == &p ? c.nextOfA : c.nextOfB;
    if (c.ended) continue;
    c.ended = true;
    if (c.reported) exit(c);
  }
  // The previous step's pairs matter only while their exits are being delivered.
  for (ContactPair& c : _previous)
    if (!c.ended && (c.a == &p || c.b == &p)) {
      c.ended = true;
      if (c.exiting) exit(c);
    }
}

}  // namespace lump::bullet
