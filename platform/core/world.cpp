// The world's life (construction, teardown) and the frame.
#include "platform/core/world.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

namespace lump {

namespace {

double WallClockSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

double Time::RealtimeSinceStartup() const {
  return WallClockSeconds() - _startWallClock;
}

void World::MissingService(const char* name) {
  throw std::logic_error(std::string("no ") + name + " installed in the world");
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

// ---- the frame -----------------------------------------------------------------

void World::RunFixedStep() {
  auto started = std::chrono::steady_clock::now();
  _time._fixedTime += _time._fixedDeltaTime;
  ++_time._fixedStepCount;
  _time._inFixedStep = true;
  CallStart();
  RunList(kFixedUpdateList);
  ResumeRoutines(RoutineWait::FixedStep);
  for (Subsystem* s : _subsystems) s->OnFixedStep();
  _time._inFixedStep = false;
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  _lastFixedStepsMs += ms;
  if (_fixedStepObserver) _fixedStepObserver(ms);
}

void World::Frame(float unscaledDeltaTime) {
  const auto started = std::chrono::steady_clock::now();
  _lastFixedStepsMs = 0;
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
  RunList(kUpdateList);
  ResumeRoutines(RoutineWait::Seconds);
  ResumeRoutines(RoutineWait::NextFrame);
  RunList(kLateUpdateList);
  for (Subsystem* s : _subsystems) s->OnRender();
  ResumeRoutines(RoutineWait::EndOfFrame);
  FlushDestroys();
  for (Subsystem* s : _subsystems) s->OnEndOfFrame();
  _lastFrameMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace lump
