#pragma once
// Behaviour: a component with an enabled flag and the per-step callbacks.
// The world keeps one list per callback and enters a behaviour only in the
// lists of the callbacks its class overrides, so an empty callback costs
// nothing per step.

#include <cstdint>
#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace lump {

class Collider;
class Collision;

enum CallbackBits : uint32_t {
  kCallsFixedUpdate = 1u << 0,
  kCallsUpdate = 1u << 1,
  kCallsLateUpdate = 1u << 2,
  kCallsStart = 1u << 3,
  kCallsTriggerEnter = 1u << 4,
  kCallsTriggerStay = 1u << 5,
  kCallsTriggerExit = 1u << 6,
  kCallsCollisionEnter = 1u << 7,
  kCallsCollisionExit = 1u << 8,
};

class Behaviour : public Component {
 public:
  bool Enabled() const override { return _enabled; }
  void SetEnabled(bool enabled);

  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}

  // Contact reports, delivered after each physics step inside the fixed step.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collision&) {}
  virtual void OnCollisionExit(Collision&) {}

  // Runs `routine` up to its first wait, then from the world's scheduler.
  // Routines stop when stopped, when the object is deactivated or destroyed.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Which callbacks the class T overrides, found at compile time.
  template <class T>
  static constexpr uint32_t CallbacksOf() {
    uint32_t bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>)
      bits |= kCallsFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>)
      bits |= kCallsUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>)
      bits |= kCallsLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Start), void (Behaviour::*)()>) bits |= kCallsStart;
    using OnTrigger = void (Behaviour::*)(Collider&);
    using OnCollision = void (Behaviour::*)(Collision&);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), OnTrigger>)
      bits |= kCallsTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), OnTrigger>)
      bits |= kCallsTriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), OnTrigger>)
      bits |= kCallsTriggerExit;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), OnCollision>)
      bits |= kCallsCollisionEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit), OnCollision>)
      bits |= kCallsCollisionExit;
    return bits;
  }

 private:
  friend class World;
  friend class GameObject;
  bool _enabled = true;
  bool _started = false;
  int _slots[3] = {-1, -1, -1};  // index in the world's FixedUpdate, Update, LateUpdate lists
  int _startSlot = -1;
  // Set by StartRoutine, cleared once the world stopped them all.
  mutable bool _mayHaveRoutines = false;
};

}  // namespace lump
