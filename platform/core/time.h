#pragma once
// The clocks of a World. Inside a fixed step, GameTime() equals FixedTime()
// and DeltaTime() equals the fixed step, as game developers expect.

#include <cstdint>

namespace lump {

class Time {
 public:
  // Game time: scaled, advanced once per frame (and set to the fixed clock
  // inside fixed steps).
  double GameTime() const { return _inFixedStep ? _fixedTime : _time; }
  // The fixed-step clock: game time as of the latest fixed step.
  double FixedTime() const { return _fixedTime; }
  float FixedDeltaTime() const { return _fixedDeltaTime; }
  // Scaled frame time (the fixed step inside fixed steps).
  float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
  float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
  double UnscaledTime() const { return _unscaledTime; }
  float TimeScale() const { return _timeScale; }
  float MaximumDeltaTime() const { return _maximumDeltaTime; }
  int MaxFixedStepsPerFrame() const { return _maxFixedStepsPerFrame; }
  // Seconds of wall clock since the world was made.
  double RealtimeSinceStartup() const;
  int64_t FrameCount() const { return _frameCount; }
  int64_t FixedStepCount() const { return _fixedStepCount; }
  bool InFixedTimeStep() const { return _inFixedStep; }

  void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
  void SetFixedDeltaTime(float step) { _fixedDeltaTime = step > 1e-4f ? step : 1e-4f; }
  void SetMaximumDeltaTime(float dt) { _maximumDeltaTime = dt; }
  void SetMaxFixedStepsPerFrame(int n) { _maxFixedStepsPerFrame = n < 1 ? 1 : n; }

 private:
  friend class World;

  double _time = 0;
  double _fixedTime = 0;
  double _unscaledTime = 0;
  float _deltaTime = 0;
  float _unscaledDeltaTime = 0;
  float _fixedDeltaTime = 0.02f;
  float _timeScale = 1;
  float _maximumDeltaTime = 1.0f / 3.0f;
  int _maxFixedStepsPerFrame = 8;
  int64_t _frameCount = 0;
  int64_t _fixedStepCount = 0;
  bool _inFixedStep = false;
  double _startWallClock = 0;
};

}  // namespace lump
