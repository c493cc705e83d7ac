// The per-callback lists (which behaviours get FixedUpdate, Update,
// LateUpdate and Start) and the walks over them; Awake, OnEnable and
// OnDisable as components wake and sleep.
#include "platform/core/world.h"

namespace lump {

namespace {
constexpr uint32_t kListBits[3] = {kCallsFixedUpdate, kCallsUpdate, kCallsLateUpdate};
}  // namespace

void World::Wake(Component& c) {
  if (!c._awoken) {
    c._awoken = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
  }
  if (c._destroyed || !c._gameObject->ActiveInHierarchy()) return;  // Awake may deactivate
  if (c.Enabled() && !c._enabledCalled) {
    c._enabledCalled = true;
    if (auto* b = ComponentCast<Behaviour>(c)) Register(*b);
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
  }
}

void World::Sleep(Component& c) {
  if (!c._enabledCalled) return;
  c._enabledCalled = false;
  if (auto* b = ComponentCast<Behaviour>(c)) {
    Unregister(*b);
    StopRoutines(*b);
  }
  Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Component::EnabledChanged() {
  if (!_awoken || _destroyed || !_gameObject->ActiveInHierarchy()) return;
  World& w = _gameObject->world();
  if (Enabled())
    w.Wake(*this);
  else
    w.Sleep(*this);
}

void World::Register(Behaviour& b) {
  for (int list = 0; list < 3; ++list) {
    if (!(b._callbacks & kListBits[list]) || b._slots[list] >= 0) continue;
    b._slots[list] = static_cast<int>(_lists[list].size());
    _lists[list].push_back(&b);
  }
  if ((b._callbacks & kCallsStart) && !b._started && b._startSlot < 0) {
    b._startSlot = static_cast<int>(_pendingStart.size());
    _pendingStart.push_back(&b);
  }
}

void World::Unregister(Behaviour& b) {
  for (int list = 0; list < 3; ++list) {
    if (b._slots[list] < 0) continue;
    LUMP_ASSERT(_lists[list][b._slots[list]] == &b, "a behaviour's callback slot names another");
    _lists[list][b._slots[list]] = nullptr;
    _listHasHoles[list] = true;
    b._slots[list] = -1;
  }
  if (b._startSlot >= 0) {
    LUMP_ASSERT(_pendingStart[b._startSlot] == &b, "a behaviour's start slot names another");
    _pendingStart[b._startSlot] = nullptr;
    b._startSlot = -1;
  }
}

void World::CompactList(int list) {
  if (!_listHasHoles[list] || _iterating[list] > 0) return;
  auto& v = _lists[list];
  size_t out = 0;
  for (Behaviour* b : v) {
    if (!b) continue;
    b->_slots[list] = static_cast<int>(out);
    v[out++] = b;
  }
  v.resize(out);
  _listHasHoles[list] = false;
}

void World::RunList(CallbackList list) {
  ++_iterating[list];
  // Behaviours registered during the walk run from the next step on.
  size_t count = _lists[list].size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = _lists[list][i];
    if (!b || !b->_enabled) continue;
    switch (list) {
      case kFixedUpdateList:
        Guarded(*b, "FixedUpdate", [&] { b->FixedUpdate(); });
        break;
      case kUpdateList:
        Guarded(*b, "Update", [&] { b->Update(); });
        break;
      case kLateUpdateList:
        Guarded(*b, "LateUpdate", [&] { b->LateUpdate(); });
        break;
    }
  }
  --_iterating[list];
  CompactList(list);
}

void World::CallStart() {
  // Start may create behaviours that need starting too: they join the end of
  // the list and start in the same pass. The list is walked in place, so a
  // Start that disables a behaviour still waiting clears that one's own slot.
  for (size_t i = 0; i < _pendingStart.size(); ++i) {
    Behaviour* b = _pendingStart[i];
    if (!b) continue;
    _pendingStart[i] = nullptr;
    b->_startSlot = -1;
    b->_started = true;
    Guarded(*b, "Start", [&] { b->Start(); });
  }
  _pendingStart.clear();
}

}  // namespace lump
