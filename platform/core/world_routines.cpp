// The routine scheduler: starts, parks, resumes and frees the coroutines
// behaviours run.
#include "platform/core/world.h"

#include <exception>
#include <memory>
#include <string>

namespace lump {

RoutineId World::StartRoutine(Behaviour& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto state = std::make_unique<RoutineState>();
  state->id = ++_lastRoutineId;
  state->root = h;
  state->resume = h;
  state->owner = &owner;
  owner._mayHaveRoutines = true;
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

// Every behaviour that sleeps asks; one that never started a routine (most
// of a crowd) is answered without a walk over every routine.
void World::StopRoutines(const Behaviour& owner) {
  if (!owner._mayHaveRoutines) return;
  for (auto& s : _routines)
    if (s->owner == &owner) s->stopped = true;
  owner._mayHaveRoutines = false;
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

}  // namespace lump
