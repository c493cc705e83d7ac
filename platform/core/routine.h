#pragma once
// Cooperative routines as C++20 coroutines, started and stopped on a
// behaviour:
//
//   Routine Blink(Renderer& r) {
//     for (;;) {
//       r.SetEnabled(!r.Enabled());
//       co_await WaitForSeconds{0.5f};   // game time
//     }
//   }
//   StartRoutine(Blink(renderer));
//
// A routine runs synchronously up to its first wait. Waits: WaitForSeconds
// (scaled game time), NextFrame, EndOfFrame, FixedStep, and co_await of a
// nested Routine, which runs the child to completion first.

#include <cstdint>
#include <exception>

#include "platform/core/coroutine_compat.h"

namespace lump {

class World;
struct RoutineState;

enum class RoutineWait { None, Seconds, NextFrame, EndOfFrame, FixedStep };

class Routine {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    coro::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;          // the outermost routine's bookkeeping
    coro::coroutine_handle<> continuation;  // the routine awaiting this one
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  // Awaiting a nested routine.
  bool await_ready() const noexcept { return !_handle || _handle.done(); }
  coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume();

  Handle Release() {
    Handle h = _handle;
    _handle = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle h) : _handle(h) {}
  Handle _handle;
};

// Bookkeeping for one started routine, owned by the world's scheduler.
struct RoutineState {
  uint64_t id = 0;
  Routine::Handle root;
  coro::coroutine_handle<> resume;  // innermost routine to resume
  RoutineWait wait = RoutineWait::None;
  double until = 0;             // game time, for Seconds
  int64_t frame = 0;            // frame in which the wait began
  int64_t fixedStep = 0;        // fixed step in which the wait began
  uint64_t pass = 0;            // resume pass in which the wait began
  const void* owner = nullptr;  // the behaviour that started it
  World* world = nullptr;
  bool running = false;
  bool stopped = false;
  bool done = false;
};

namespace detail {
// Parks the routine `h` until `wait` is over; `seconds` is for Seconds.
void Suspend(Routine::Handle h, RoutineWait wait, float seconds = 0);
}  // namespace detail

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    detail::Suspend(h, RoutineWait::Seconds, seconds);
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { detail::Suspend(h, RoutineWait::NextFrame); }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { detail::Suspend(h, RoutineWait::EndOfFrame); }
  void await_resume() const noexcept {}
};

struct FixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { detail::Suspend(h, RoutineWait::FixedStep); }
  void await_resume() const noexcept {}
};

// Returned by StartRoutine; stops that routine when passed to StopRoutine.
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
};

}  // namespace lump
