#include "platform/core/world.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <unordered_map>

#include "platform/core/animation_curve.h"

namespace lump {

namespace {
enum List { kFixedUpdateList, kUpdateList, kLateUpdateList };
constexpr uint32_t kListBits[3] = {kCallsFixedUpdate, kCallsUpdate, kCallsLateUpdate};

double WallClockSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

double Time::RealtimeSinceStartup() const {
  return WallClockSeconds() - _startWallClock;
}

World::World() {
  _time._startWallClock = WallClockSeconds();
}

World::~World() {
  // Destroy the scene while the services it talks to still exist.
  for (auto& s : _routines)
    if (s->root) s->root.destroy();
  _routines.clear();
  while (!_objects.empty()) {
    GameObject* root = _objects.back().get();
    while (root->transform().Parent()) root = &root->transform().Parent()->gameObject();
    DestroyNow(*root);
  }
  while (!_services.empty()) _services.pop_back();  // last installed goes first
}

// ---- callbacks ---------------------------------------------------------------

template <class Fn>
void World::Guarded(Component& c, const char* callback, Fn&& fn) {
  // One faulty behaviour must not stop the game loop.
  try {
    fn();
  } catch (const std::exception& e) {
    _log.Error(std::string("[") + c.GetTypeName() + "." + callback + "] " + e.what());
  }
}

void World::Wake(Component& c) {
  if (!c._awoken) {
    c._awoken = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
  }
  if (c._destroyed || !c._gameObject->ActiveInHierarchy()) return;  // Awake may deactivate
  if (c.Enabled() && !c._enabledCalled) {
    c._enabledCalled = true;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) Register(*b);
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
  }
}

void World::Sleep(Component& c) {
  if (!c._enabledCalled) return;
  c._enabledCalled = false;
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    Unregister(*b);
    StopRoutines(*b);
  }
  Guarded(c, "OnDisable", [&] { c.OnDisable(); });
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
    _lists[list][b._slots[list]] = nullptr;
    _listHasHoles[list] = true;
    b._slots[list] = -1;
  }
  if (b._startSlot >= 0) {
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

template <class Fn>
void World::ForEachIn(int list, Fn&& fn) {
  ++_iterating[list];
  // Behaviours registered during the walk run from the next step on.
  size_t count = _lists[list].size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = _lists[list][i];
    if (b && b->_enabled) fn(*b);
  }
  --_iterating[list];
  CompactList(list);
}

void World::CallStart() {
  // Start may create behaviours that need starting too: loop until settled.
  while (!_pendingStart.empty()) {
    std::vector<Behaviour*> batch;
    batch.swap(_pendingStart);
    for (Behaviour* b : batch) {
      if (!b) continue;
      b->_startSlot = -1;
      b->_started = true;
      Guarded(*b, "Start", [&] { b->Start(); });
    }
  }
}

// ---- objects -------------------------------------------------------------------

GameObject& World::NewObject(std::string name, Transform* parent, bool isTemplate) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name), isTemplate);
  GameObject& go = *owned;
  go._worldIndex = static_cast<int>(_objects.size());
  _objects.push_back(std::move(owned));
  if (parent) {
    go._transform->_parent = parent;
    parent->_children.push_back(go._transform);
  }
  go.RefreshActive(parent ? parent->gameObject().ActiveInHierarchy() : true);
  return go;
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, false);
}

GameObject& World::CreateTemplate(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, true);
}

namespace {

using CloneMap = std::unordered_map<const Object*, Object*>;

void CopyFields(const FieldList& from, const FieldList& to, const CloneMap& map);

void CopyField(const FieldValue& src, const FieldValue& dst, const CloneMap& map) {
  switch (src.kind) {
    case FieldKind::Bool:
      dst.As<bool>() = src.As<bool>();
      break;
    case FieldKind::Int:
      dst.As<int32_t>() = src.As<int32_t>();
      break;
    case FieldKind::Float:
      dst.As<float>() = src.As<float>();
      break;
    case FieldKind::Double:
      dst.As<double>() = src.As<double>();
      break;
    case FieldKind::String:
      dst.As<std::string>() = src.As<std::string>();
      break;
    case FieldKind::Vector2:
      dst.As<Vector2>() = src.As<Vector2>();
      break;
    case FieldKind::Vector3:
      dst.As<Vector3>() = src.As<Vector3>();
      break;
    case FieldKind::Vector4:
      dst.As<Vector4>() = src.As<Vector4>();
      break;
    case FieldKind::Quaternion:
      dst.As<Quaternion>() = src.As<Quaternion>();
      break;
    case FieldKind::Color:
      dst.As<Color>() = src.As<Color>();
      break;
    case FieldKind::Curve:
      dst.As<AnimationCurve>() = src.As<AnimationCurve>();
      break;
    case FieldKind::Enum:
      dst.Enum().set(dst.ptr, src.Enum().get(src.ptr));
      break;
    case FieldKind::Asset:
      dst.Asset().assign(dst.ptr, src.Asset().get(src.ptr));
      break;
    case FieldKind::ObjectRef: {
      Object* target = src.Ref().base(src.ptr)->GetObject();
      auto it = map.find(target);
      *dst.Ref().base(dst.ptr) = RefBase(it != map.end() ? it->second : target);
      break;
    }
    case FieldKind::Array: {
      size_t n = src.Array().size(src.ptr);
      dst.Array().resize(dst.ptr, n);
      for (size_t i = 0; i < n; ++i)
        CopyField(src.Array().element(src.ptr, i), dst.Array().element(dst.ptr, i), map);
      break;
    }
    case FieldKind::Record: {
      FieldList from, to;
      src.Record().reflect(src.ptr, from);
      dst.Record().reflect(dst.ptr, to);
      CopyFields(from, to, map);
      break;
    }
  }
}

void CopyFields(const FieldList& from, const FieldList& to, const CloneMap& map) {
  for (size_t i = 0; i < from.entries.size() && i < to.entries.size(); ++i)
    CopyField(from.entries[i].value, to.entries[i].value, map);
}

}  // namespace

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
  return Clone(original, parent, false);
}

GameObject& World::CloneAsTemplate(const GameObject& original, Transform* parent) {
  return Clone(original, parent, true);
}

GameObject& World::Clone(const GameObject& original, Transform* parent, bool asTemplate) {
  // 1. Mirror the hierarchy as templates, so nothing wakes half-built.
  CloneMap map;
  std::vector<std::pair<const GameObject*, GameObject*>> pairs;
  auto mirror = [&](auto& self, const GameObject& src, Transform* copyParent) -> GameObject& {
    GameObject& copy = NewObject(src.Name(), copyParent, true);
    copy._tag = src._tag;
    copy._activeSelf = src._activeSelf;
    const Transform& st = src.transform();
    copy._transform->_localPosition = st._localPosition;
    copy._transform->_localRotation = st._localRotation;
    copy._transform->_localScale = st._localScale;
    map[&src] = &copy;
    map[&st] = copy._transform;
    for (int i = 1; i < src.ComponentCount(); ++i) {
      const Component& c = src.ComponentAt(i);
      Component& cc = c._cloneEmpty(copy);
      if (auto* b = dynamic_cast<const Behaviour*>(&c))
        static_cast<Behaviour&>(cc)._enabled = b->_enabled;
      map[&c] = &cc;
    }
    pairs.push_back({&src, &copy});
    for (int i = 0; i < st.ChildCount(); ++i)
      self(self, st.GetChild(i).gameObject(), copy._transform);
    return copy;
  };
  GameObject& root = mirror(mirror, original, parent);

  // 2. Copy the reflected fields, pointing internal references into the copy.
  for (auto& [src, copy] : pairs)
    for (int i = 1; i < src->ComponentCount(); ++i) {
      FieldList from, to;
      src->ComponentAt(i).Reflect(from);
      copy->ComponentAt(i).Reflect(to);
      CopyFields(from, to, map);
    }

  root._transform->MarkDirty();
  if (!asTemplate) BringToLife(root);
  return root;
}

void World::BringToLife(GameObject& templateRoot) {
  auto live = [](auto& self, GameObject& g) -> void {
    g._isTemplate = false;
    for (int i = 0; i < g._transform->ChildCount(); ++i)
      self(self, g._transform->GetChild(i).gameObject());
  };
  live(live, templateRoot);
  Transform* parent = templateRoot._transform->Parent();
  templateRoot.RefreshActive(parent ? parent->gameObject().ActiveInHierarchy() : true);
}

void World::Destroy(Object& target) {
  if (auto* go = dynamic_cast<GameObject*>(&target)) {
    if (go->_destroyQueued) return;
    go->_destroyQueued = true;
  }
  _destroyQueue.emplace_back(&target);
}

void World::DestroyImmediate(Object& target) {
  if (auto* go = dynamic_cast<GameObject*>(&target))
    DestroyNow(*go);
  else if (auto* c = dynamic_cast<Component*>(&target))
    DestroyComponentNow(*c);
}

void World::DestroyComponentNow(Component& c) {
  if (c._destroyed || dynamic_cast<Transform*>(&c)) return;  // a transform goes with its object
  c._destroyed = true;
  Sleep(c);
  if (c._awoken) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
  auto& comps = c._gameObject->_components;
  comps.erase(std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &c; }));
}

void World::DestroyNow(GameObject& go) {
  if (go._destroyed) return;
  // OnDisable for the whole subtree first, as its parent goes inactive...
  go._destroyed = true;
  go.RefreshActive(false);
  // ...then OnDestroy for every object, parents first, children freed first.
  auto destroyTree = [&](auto& self, GameObject& g) -> void {
    g._destroyed = true;
    for (size_t i = 0; i < g._components.size(); ++i) {
      Component& c = *g._components[i];
      c._destroyed = true;
      if (c._awoken) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    while (g._transform->ChildCount() > 0) {
      GameObject& child = g._transform->GetChild(g._transform->ChildCount() - 1).gameObject();
      self(self, child);
    }
    g._transform->Detach();
    int index = g._worldIndex;
    std::swap(_objects[index], _objects.back());
    _objects[index]->_worldIndex = index;
    std::unique_ptr<GameObject> doomed = std::move(_objects.back());
    _objects.pop_back();
    // Freed here; Ref handles to it read null from now on.
  };
  destroyTree(destroyTree, go);
}

void World::FlushDestroys() {
  // Destroy callbacks may queue more destruction: drain until empty.
  while (!_destroyQueue.empty()) {
    std::vector<Ref<Object>> queue;
    queue.swap(_destroyQueue);
    for (auto& r : queue)
      if (Object* o = r.Get()) DestroyImmediate(*o);
  }
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (auto& o : _objects)
    if (o->ActiveInHierarchy() && o->CompareTag(tag)) return o.get();
  return nullptr;
}

void World::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  for (auto& o : _objects)
    if (o->ActiveInHierarchy() && o->CompareTag(tag)) out.push_back(o.get());
}

// ---- routines ------------------------------------------------------------------

RoutineId World::StartRoutine(Behaviour& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto state = std::make_unique<RoutineState>();
  state->id = ++_lastRoutineId;
  state->root = h;
  state->resume = h;
  state->owner = &owner;
  state->world = this;
  h.promise().state = state.get();
  RoutineState& s = *state;
  _routines.push_back(std::move(state));
  Resume(s);  // runs up to its first wait, as engines do
  return {s.id};
}

void World::Resume(RoutineState& s) {
  s.wait = RoutineWait::None;
  s.running = true;
  ++_resumeDepth;
  s.resume.resume();
  --_resumeDepth;
  s.running = false;
  if (s.done && s.root.promise().error) {
    try {
      std::rethrow_exception(s.root.promise().error);
    } catch (const std::exception& e) {
      _log.Error(std::string("[Routine] ") + e.what());
    } catch (...) {
      _log.Error("[Routine] unknown error");
    }
  }
}

void World::StopRoutine(RoutineId id) {
  for (auto& s : _routines)
    if (s->id == id.value) s->stopped = true;
}

void World::StopRoutines(const Behaviour& owner) {
  for (auto& s : _routines)
    if (s->owner == &owner) s->stopped = true;
}

void World::ResumeRoutines(RoutineWait wait) {
  uint64_t pass = ++_routinePass;
  int64_t frame = _time.FrameCount(), fixedStep = _time.FixedStepCount();
  double now = _time.GameTime();
  size_t count = _routines.size();  // routines started meanwhile wait for the next pass
  for (size_t i = 0; i < count; ++i) {
    RoutineState& s = *_routines[i];
    if (s.stopped || s.done || s.wait != wait || s.pass >= pass) continue;
    bool due = false;
    switch (wait) {
      case RoutineWait::Seconds:
        due = s.frame < frame && now >= s.until;
        break;
      case RoutineWait::NextFrame:
        due = s.frame < frame;
        break;
      case RoutineWait::FixedStep:
        due = s.fixedStep < fixedStep;
        break;
      case RoutineWait::EndOfFrame:
        due = true;
        break;
      case RoutineWait::None:
        break;
    }
    if (due) Resume(s);
  }
  if (_resumeDepth > 0) return;
  // Free finished and stopped routines that are not on the stack.
  std::erase_if(_routines, [](const std::unique_ptr<RoutineState>& s) {
    if (!(s->done || s->stopped) || s->running) return false;
    s->root.destroy();
    return true;
  });
}

// ---- the frame -----------------------------------------------------------------

void World::RunFixedStep() {
  auto started = std::chrono::steady_clock::now();
  _time._fixedTime += _time._fixedDeltaTime;
  ++_time._fixedStepCount;
  _time._inFixedStep = true;
  CallStart();
  ForEachIn(kFixedUpdateList,
            [&](Behaviour& b) { Guarded(b, "FixedUpdate", [&] { b.FixedUpdate(); }); });
  ResumeRoutines(RoutineWait::FixedStep);
  for (Subsystem* s : _subsystems) s->OnFixedStep();
  _time._inFixedStep = false;
  if (_fixedStepObserver) {
    auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
    _fixedStepObserver(ms.count());
  }
}

void World::Frame(float unscaledDeltaTime) {
  if (_paused) unscaledDeltaTime = 0;
  float dt = std::min(std::max(unscaledDeltaTime, 0.0f), _time._maximumDeltaTime);
  ++_time._frameCount;
  _time._unscaledDeltaTime = dt;
  _time._unscaledTime += dt;
  _time._deltaTime = dt * _time._timeScale;
  _time._time += _time._deltaTime;
  for (Subsystem* s : _subsystems) s->OnFrameStart();

  _fixedStepsLastFrame = 0;
  // Fixed steps catch the fixed clock up with game time; past the cap the
  // rest is dropped so one slow frame cannot snowball into the next.
  while (_time._fixedTime + _time._fixedDeltaTime <= _time._time + 1e-9) {
    if (_fixedStepsLastFrame == _time._maxFixedStepsPerFrame) {
      _time._fixedTime = _time._time;
      break;
    }
    RunFixedStep();
    ++_fixedStepsLastFrame;
  }

  CallStart();
  ForEachIn(kUpdateList, [&](Behaviour& b) { Guarded(b, "Update", [&] { b.Update(); }); });
  ResumeRoutines(RoutineWait::Seconds);
  ResumeRoutines(RoutineWait::NextFrame);
  ForEachIn(kLateUpdateList,
            [&](Behaviour& b) { Guarded(b, "LateUpdate", [&] { b.LateUpdate(); }); });
  for (Subsystem* s : _subsystems) s->OnRender();
  ResumeRoutines(RoutineWait::EndOfFrame);
  FlushDestroys();
  for (Subsystem* s : _subsystems) s->OnEndOfFrame();
}

}  // namespace lump
