/*
 * Hands control between nested routines by returning the coroutine to run next, so nesting does
 * not deepen the call stack. A parent and its child share one RoutineState, in which Suspend
 * records the innermost handle and when its wait began.
 */
#include "platform/core/routine.h"

#include "platform/core/world.h"

namespace lump {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (_handle) _handle.destroy();
    _handle = o._handle;
    o._handle = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  // A nested routine goes back to its parent; only the outermost one marks the state done, and the
  // no-op handle returns control to whoever resumed it.
  if (p.continuation) return p.continuation;
  if (p.state) p.state->done = true;
  return coro::noop_coroutine();
}

coro::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = _handle.promise();
  child.state = parent.promise().state;
  child.continuation = parent;
  return _handle;  // run the child now; it resumes the parent when it ends
}

void Routine::await_resume() {
  if (_handle && _handle.promise().error) std::rethrow_exception(_handle.promise().error);
}

namespace detail {
void Suspend(Routine::Handle h, RoutineWait wait, float seconds) {
  RoutineState* s = h.promise().state;
  s->resume = h;
  s->wait = wait;
  World& world = *s->world;
  s->frame = world.Time().FrameCount();
  s->fixedStep = world.Time().FixedStepCount();
  s->pass = world.RoutinePass();
  s->until = world.Time().GameTime() + seconds;
}
}  // namespace detail

}  // namespace lump
