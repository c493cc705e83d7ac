/*
 * Finds which pairs began, kept on or stopped touching by merging two sorted lists, this step's
 * pairs and the last step's. CollectContacts must run between Begin and Finish, since it feeds
 * Add, while Finish sorts, drops duplicates, links and compares. The exit, entry and stay lists
 * point into the pair vectors, so these may not grow or be cleared until EndDelivery.
 */
#include "platform/physics/bullet/contact_tracker.h"

#include <algorithm>

#include "platform/physics/bullet/bullet_math.h"
#include "platform/physics/bullet/scene_mirror.h"

namespace lump::bullet {

namespace {

// The trigger flag is part of a pair's identity: if it changes between steps, the old pair exits
// and a new one enters.
bool Before(const ContactPair& x, const ContactPair& y) {
  return x.key != y.key ? x.key < y.key : x.trigger < y.trigger;
}

bool Same(const ContactPair& x, const ContactPair& y) {
  return x.key == y.key && x.trigger == y.trigger;
}

}  // namespace

void ContactTracker::Begin() {
  std::swap(_previous, _current);
  _current.clear();
}

void ContactTracker::Add(ColliderProxy& x, ColliderProxy& y, const btPersistentManifold& manifold,
                         bool xIsBody0) {
  // Ordering by serial gives a pair one key whichever way round Bullet lists it: serials 7 and 3
  // give a = 3, b = 7 and key 3 << 32 | 7.
  bool xFirst = x.serial < y.serial;
  ContactPair& pair = _current.emplace_back();
  pair.a = xFirst ? &x : &y;
  pair.b = xFirst ? &y : &x;
  pair.key = uint64_t(pair.a->serial) << 32 | pair.b->serial;
  pair.trigger = x.isTrigger || y.isTrigger;
  pair.aIsBody0 = xFirst == xIsBody0;
  pair.manifold = &manifold;
}

void ContactTracker::Finish() {
  std::sort(_current.begin(), _current.end(), Before);
  // A pair of compound bodies may come from more than one manifold.
  _current.erase(std::unique(_current.begin(), _current.end(), Same), _current.end());
  // The links are indices into _current, so they are made only after sorting and erasing have
  // settled the positions.
  LinkPairsOfEachCollider();
  Diff();
}

// Chains each collider's pairs in key order, for EndContactsOf.
void ContactTracker::LinkPairsOfEachCollider() {
  // Raising the counter makes every collider's old firstPair stale at once, with no need to reset
  // colliders that touch nothing now.
  ++_finishes;
  auto link = [&](ColliderProxy& p, int i, int& next) {
    next = p.pairsOfFinish == _finishes ? p.firstPair : -1;
    p.firstPair = i;
    p.pairsOfFinish = _finishes;
  };
  // Each link goes in front of the chain, so walking backwards leaves the chains in ascending
  // order.
  for (int i = static_cast<int>(_current.size()) - 1; i >= 0; --i) {
    link(*_current[i].a, i, _current[i].nextOfA);
    link(*_current[i].b, i, _current[i].nextOfB);
  }
}

// With previous keys 1 and 3 and current keys 3 and 5, pair 1 exits, pair 3 carries on and pair 5
// enters.
void ContactTracker::Diff() {
  size_t i = 0, j = 0;
  while (i < _previous.size() || j < _current.size()) {
    // EndContactsOf has already dealt with this pair; skipping it prevents a second exit.
    if (i < _previous.size() && _previous[i].ended) {
      ++i;
    } else if (j == _current.size() ||
               (i < _previous.size() && Before(_previous[i], _current[j]))) {
      _previous[i].exiting = true;
      _exits.push_back(&_previous[i++]);
    } else if (i == _previous.size() || Before(_current[j], _previous[i])) {
      CaptureEntryContacts(_current[j]);
      _entries.push_back(&_current[j++]);
    } else {
      _current[j].reported = true;
      if (_current[j].trigger) _stays.push_back(&_current[j]);
      ++i, ++j;
    }
  }
}

void ContactTracker::CaptureEntryContacts(ContactPair& pair) {
  if (pair.trigger) return;
  EntryContacts& out = _entryContacts.emplace_back();
  pair.entryContacts = static_cast<int>(_entryContacts.size() - 1);
  const btPersistentManifold& m = *pair.manifold;
  for (int k = 0; k < m.getNumContacts() && out.count < Collision::kMaxContacts; ++k) {
    const btManifoldPoint& p = m.getContactPoint(k);
    if (p.getDistance() > kContactOffset) continue;
    // Bullet's normal points from body 1 towards body 0, so it is flipped when `a` is body 1 and
    // thus points towards `a` in both cases.
    btVector3 normal = pair.aIsBody0 ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
    out.points[out.count++] = {FromBt((p.m_positionWorldOnA + p.m_positionWorldOnB) * 0.5f),
                               FromBt(normal), p.getDistance()};
  }
}

// _current stays, because the next Begin turns it into the list to compare against.
void ContactTracker::EndDelivery() {
  _previous.clear();
  _exits.clear();
  _entries.clear();
  _stays.clear();
  _entryContacts.clear();
}

void CollectContacts(const btCollisionDispatcher& dispatcher, const SceneMirror& mirror,
                     ContactTracker& tracker) {
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
    const btManifoldPoint* touching = nullptr;
    for (int k = 0; k < m.getNumContacts() && !touching; ++k)
      if (m.getContactPoint(k).getDistance() <= kContactOffset) touching = &m.getContactPoint(k);
    if (!touching) continue;
    ColliderProxy* x = mirror.ColliderOf(*m.getBody0(), touching->m_index0);
    ColliderProxy* y = mirror.ColliderOf(*m.getBody1(), touching->m_index1);
    if (x && y) tracker.Add(*x, *y, m, true);
  }
}

}  // namespace lump::bullet
