#pragma once
// The World owns the scene (every GameObject), the clocks, the log, the
// random numbers, the routine scheduler and the installed services, and runs
// the frame:
//
//   frame: advance time (scaled, clamped) -> subsystems' OnFrameStart (pointer)
//     while a fixed step is due (at most MaxFixedStepsPerFrame):
//       fixed clock += fixed step
//       Start pending -> FixedUpdate (creation order) -> FixedStep routines
//       -> subsystems' OnFixedStep (physics step, contact reports)
//     Start pending -> Update -> routines (seconds, next frame) -> LateUpdate
//     -> OnRender -> EndOfFrame routines -> destroys -> OnEndOfFrame
//
// There are no global engine services: tests build as many worlds as they like.

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/assert.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/run_journal.h"
#include "platform/core/status_board.h"
#include "platform/core/subsystem.h"
#include "platform/core/time.h"

namespace lump {

class PhysicsWorld;
class RenderSystem;
class ResourceStore;
class PrefsStore;
class InputSystem;
class AudioSystem;
class UiSystem;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  lump::Time& Time() { return _time; }
  const lump::Time& Time() const { return _time; }
  lump::Log& Log() { return _log; }
  lump::Random& Random() { return _random; }
  StatusBoard& Status() { return _status; }
  const StatusBoard& Status() const { return _status; }
  RunJournal& Journal() { return _journal; }
  const RunJournal& Journal() const { return _journal; }

  // ---- services -----------------------------------------------------------
  // One way to reach a service, by its type:
  //   Find<S>()     the installed S, or null: for code that also works without
  //                 it (a test world without a renderer, a run without sound);
  //   Require<S>()  the installed S, for code that cannot work without it; a
  //                 missing one throws std::logic_error naming it (inside a
  //                 behaviour's callback the world logs it). The named
  //                 shorthands below are Require for the engine's services.
  // Nothing ever dereferences a missing service.
  template <class S>
  S& Install(std::unique_ptr<S> service);
  template <class S>
  S* Find() const;
  template <class S>
  S& Require() const;
  PhysicsWorld& Physics() const {
    return Named<PhysicsWorld>(ServiceSlot::Physics, "PhysicsWorld");
  }
  RenderSystem& Render() const { return Named<RenderSystem>(ServiceSlot::Render, "RenderSystem"); }
  ResourceStore& Assets() const {
    return Named<ResourceStore>(ServiceSlot::Assets, "ResourceStore");
  }
  PrefsStore& Prefs() const { return Named<PrefsStore>(ServiceSlot::Prefs, "PrefsStore"); }
  InputSystem& Input() const { return Named<InputSystem>(ServiceSlot::Input, "InputSystem"); }
  AudioSystem& Audio() const { return Named<AudioSystem>(ServiceSlot::Audio, "AudioSystem"); }
  UiSystem& Ui() const { return Named<UiSystem>(ServiceSlot::Ui, "UiSystem"); }

  // ---- objects ------------------------------------------------------------
  GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
  // A template object: never active, never called back; only cloned.
  GameObject& CreateTemplate(std::string name, Transform* parent = nullptr);
  // A deep copy of `original` and its children. References inside the copied
  // hierarchy point into the copy; references outside stay as they are.
  // Awake and OnEnable run for the copy once it is complete.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  // The same copy, kept as a template (for nested prefabs in the loader).
  GameObject& CloneAsTemplate(const GameObject& original, Transform* parent);
  // Turns a template hierarchy that was built in place into live objects:
  // Awake and OnEnable run, parents first (the scene loader's last step).
  void BringToLife(GameObject& templateRoot);
  template <class T>
  requires std::is_base_of_v<Component, T> T& Instantiate(const T& original,
                                                          Transform* parent = nullptr);
  // Destroys a GameObject (with its children) or one component at the end
  // of the frame; DestroyImmediate does it at once.
  void Destroy(Object& target);
  void DestroyImmediate(Object& target);

  // The first active object with the tag, from the tag's own list (no walk
  // over the scene); which one of several is not specified.
  GameObject* FindWithTag(std::string_view tag) const;
  void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  template <class T>
  T* FindObjectOfType() const;
  int GameObjectCount() const { return static_cast<int>(_objects.size()); }
  GameObject& GameObjectAt(int i) const {
    LUMP_ASSERT(i >= 0 && i < GameObjectCount(), "object index outside the world's objects");
    return *_objects[i];
  }

  // ---- the frame ----------------------------------------------------------
  // Runs one frame of `unscaledDeltaTime` seconds of wall clock.
  void Frame(float unscaledDeltaTime);
  // While paused (the app went to the background) frames advance nothing.
  void SetPaused(bool paused) { _paused = paused; }
  bool IsPaused() const { return _paused; }
  // Fixed steps run by the last Frame call.
  int FixedStepsLastFrame() const { return _fixedStepsLastFrame; }
  // Wall-clock milliseconds of the last frame's work (steps, updates and
  // rendering), and of the fixed steps within it (for the debug overlay).
  double LastFrameMs() const { return _lastFrameMs; }
  double LastFixedStepsMs() const { return _lastFixedStepsMs; }
  // Optional observer of each fixed step's duration (for the run report).
  void SetFixedStepObserver(std::function<void(double milliseconds)> observer) {
    _fixedStepObserver = std::move(observer);
  }

  // ---- routines (used by Behaviour) ----------------------------------------
  RoutineId StartRoutine(Behaviour& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Behaviour& owner);
  // Number of the latest routine resume pass; a wait begun in a pass is not
  // over before a later pass.
  uint64_t RoutinePass() const { return _routinePass; }

  // Runs one callback of `c`; an exception it throws is logged as
  // "[Type.callback] what" instead of stopping the game loop. Engine
  // services that call into behaviours (contact reports) go through it.
  template <class Fn>
  void Guarded(Component& c, const char* callback, Fn&& fn);

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class Component;

  template <class S>
  S& Named(ServiceSlot slot, const char* name) const {
    void* service = _slots[static_cast<int>(slot)];
    if (!service) MissingService(name);
    return *static_cast<S*>(service);
  }
  [[noreturn]] static void MissingService(const char* name);
  struct ServiceHolder {
    virtual ~ServiceHolder() = default;
    const void* typeKey;
    void* service;
  };
  template <class S>
  struct TypedHolder final : ServiceHolder {
    std::unique_ptr<S> owned;
  };
  template <class S>
  static const void* TypeKey() {
    static const char key = 0;
    return &key;
  }

  GameObject& NewObject(std::string name, Transform* parent, bool isTemplate);
  void AddToTagList(GameObject& go);
  void RemoveFromTagList(GameObject& go);
  void Retag(GameObject& go, std::string tag);
  const std::vector<GameObject*>* Tagged(std::string_view tag) const;
  GameObject& Clone(const GameObject& original, Transform* parent, bool asTemplate);
  void Wake(Component& c);
  void Sleep(Component& c);
  void Register(Behaviour& b);
  void Unregister(Behaviour& b);
  void CallStart();
  void RunFixedStep();
  enum CallbackList { kFixedUpdateList, kUpdateList, kLateUpdateList };
  void RunList(CallbackList list);
  void CompactList(int list);
  void ResumeRoutines(RoutineWait wait);
  void Resume(RoutineState& state);
  void DestroyNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void FlushDestroys();

  lump::Time _time;
  lump::Log _log;
  lump::Random _random;
  StatusBoard _status;
  RunJournal _journal;
  bool _paused = false;
  int _fixedStepsLastFrame = 0;
  double _lastFrameMs = 0, _lastFixedStepsMs = 0;
  std::function<void(double)> _fixedStepObserver;

  std::vector<std::unique_ptr<ServiceHolder>> _services;
  std::vector<Subsystem*> _subsystems;
  void* _slots[static_cast<int>(ServiceSlot::Count)] = {};

  std::vector<std::unique_ptr<GameObject>> _objects;
  std::map<std::string, std::vector<GameObject*>, std::less<>> _tagged;  // objects by tag
  std::vector<Behaviour*> _lists[3];  // FixedUpdate, Update, LateUpdate; null = removed
  bool _listHasHoles[3] = {};
  int _iterating[3] = {};
  std::vector<Behaviour*> _pendingStart;
  std::vector<Ref<Object>> _destroyQueue;

  std::vector<std::unique_ptr<RoutineState>> _routines;
  uint64_t _lastRoutineId = 0;
  uint64_t _routinePass = 0;
  int _resumeDepth = 0;
};

template <class Fn>
void World::Guarded(Component& c, const char* callback, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    _log.Error(std::string("[") + c.GetTypeName() + "." + callback + "] " + e.what());
  }
}

template <class S>
S& World::Install(std::unique_ptr<S> service) {
  auto holder = std::make_unique<TypedHolder<S>>();
  S& s = *service;
  holder->typeKey = TypeKey<S>();
  holder->service = &s;
  holder->owned = std::move(service);
  _services.push_back(std::move(holder));
  if constexpr (requires { S::kServiceSlot; }) _slots[static_cast<int>(S::kServiceSlot)] = &s;
  if constexpr (std::is_base_of_v<Subsystem, S>) _subsystems.push_back(&s);
  return s;
}

template <class S>
S* World::Find() const {
  if constexpr (requires { S::kServiceSlot; }) {
    return static_cast<S*>(_slots[static_cast<int>(S::kServiceSlot)]);
  } else {
    for (auto& h : _services)
      if (h->typeKey == TypeKey<S>()) return static_cast<S*>(h->service);
    return nullptr;
  }
}

// Services name themselves with a static TypeName(), as components do.
template <class S>
S& World::Require() const {
  S* service = Find<S>();
  if (!service) {
    if constexpr (requires { S::TypeName(); })
      MissingService(S::TypeName());
    else
      MissingService("service");
  }
  return *service;
}

template <class T>
requires std::is_base_of_v<Component, T> T& World::Instantiate(const T& original,
                                                               Transform* parent) {
  const GameObject& source = original.gameObject();
  GameObject& copy = Instantiate(source, parent);
  int index = 0;
  while (index < source.ComponentCount() && &source.ComponentAt(index) != &original) ++index;
  LUMP_ASSERT(index < source.ComponentCount(), "a component missing from its own object");
  return static_cast<T&>(copy.ComponentAt(index));
}

template <class T>
T* World::FindObjectOfType() const {
  for (auto& o : _objects)
    if (o->ActiveInHierarchy())
      if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace lump
