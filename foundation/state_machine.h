#pragma once
// A state machine over an enumeration. Every value of the enumeration gets a
// state record with enter, leave, per-frame and per-fixed-step events; the
// machine switches at once or at the next Step. The enumeration's value 0
// doubles as "no change pending", so a deferred request can never move the
// machine into it.
//
// The enumeration must declare its values through EnumNames<T> (see
// platform/core/field.h): that is how the machine finds every value.

#include <algorithm>
#include <array>
#include <map>
#include <type_traits>

#include "platform/core/event.h"
#include "platform/core/field.h"
#include "platform/core/log.h"

namespace lump {

class IState {
 public:
  virtual ~IState() = default;
  virtual void Enter() = 0;
  virtual void Update() = 0;
  virtual void FixedUpdate() = 0;
};

template <class T>
requires std::is_enum_v<T>
class StateMachine {
 public:
  class State final : public IState {
   public:
    explicit State(T state) : _state(state) {}
    T Value() const { return _state; }

    void Enter() override { OnEnter.Raise(); }
    void Leave() { OnLeave.Raise(); }
    void Update() override { OnUpdate.Raise(); }
    void FixedUpdate() override { OnFixedUpdate.Raise(); }

    Event<> OnEnter;
    Event<> OnLeave;
    Event<> OnUpdate;
    Event<> OnFixedUpdate;

   private:
    T _state;
  };

  // No handler runs and `initialState` is not entered.
  StateMachine(Log& log, T initialState) : _log(log), _currentState(initialState) {
    for (T value : ValuesInAscendingOrder()) CreateState(value);
  }
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;

  State& CreateState(T s) { return _states.try_emplace(s, s).first->second; }

  // Null (with the error "invalid state") for a value outside the enumeration.
  State* GetState(T s) {
    auto found = _states.find(s);
    if (found != _states.end()) return &found->second;
    _log.Error("invalid state");
    return nullptr;
  }

  // Replaces any pending request; `isImmediately` switches now.
  void ChangeState(T s, bool isImmediately) {
    _willNextState = s;
    if (isImmediately) SwitchState();
  }
  void Step() { SwitchStateIfNeeded(); }
  void Update() { Current().Update(); }
  void FixedUpdate() { Current().FixedUpdate(); }

  bool EqualsCurrentState(T s) const { return s == _currentState; }
  T CurrentState() const { return _currentState; }
  T WillNextState() const { return _willNextState; }

  Event<T, T> OnBeforeChangeState;  // (current, next)
  Event<> OnAfterChangeState;
  Event<T, T> OnSwitchedState;  // (previous, current)

 private:
  static auto ValuesInAscendingOrder() {
    static_assert(std::is_array_v<std::remove_cvref_t<decltype(EnumNames<T>::names)>>,
                  "declare EnumNames<T> for the state enumeration");
    constexpr size_t count = std::extent_v<std::remove_reference_t<decltype(EnumNames<T>::names)>>;
    std::array<T, count> values;
    for (size_t i = 0; i < count; ++i) values[i] = static_cast<T>(EnumNames<T>::names[i].value);
    std::sort(values.begin(), values.end());
    return values;
  }

  State& Current() { return _states.at(_currentState); }

  void SwitchStateIfNeeded() {
    if (_willNextState != T{}) SwitchState();
  }

  void SwitchState() {
    const T previous = _currentState;
    OnBeforeChangeState.Raise(_currentState, _willNextState);
    Current().Leave();
    _currentState = _willNextState;
    // Reset before the handlers below run, so a request made from them survives the switch.
    _willNextState = T{};
    OnSwitchedState.Raise(previous, _currentState);
    Current().Enter();
    OnAfterChangeState.Raise();
  }

  Log& _log;
  std::map<T, State> _states;
  T _currentState;
  T _willNextState{};
};

}  // namespace lump
