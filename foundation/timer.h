#pragma once
// A duration timer on the fixed-step clock, stepped by hand from its owner's
// fixed step. While a run is in progress each step reports the progress rate
// in [0, 1); the step that reaches the duration completes instead, then the
// timer goes idle or, when looping, starts again from that moment.

#include <functional>
#include <limits>

#include "platform/core/event.h"
#include "platform/core/time.h"

namespace lump {

class Timer {
 public:
  using UpdateHandler = std::function<void(float rate)>;
  using CompletedHandler = std::function<void()>;

  // `clock` is the owner's world time and must outlive the timer.
  Timer(const Time& clock, float duration) : _clock(&clock), _duration(duration) {}

  void Start() {
    _startTime = _clock->FixedTime();
    _rate = -1;
  }
  void Stop() {
    _startTime = kNotStarted;
    _rate = -1;
  }
  void SetDuration(float duration) { _duration = duration; }
  void EnabledLoop(bool flag) { _enabledLoop = flag; }
  // Moves the run forward by `t` seconds.
  void OffsetTime(float t) { _startTime -= t; }

  // One step. The handlers are extra listeners for this call only.
  void ManualFixedUpdate(const UpdateHandler& onUpdate = {},
                         const CompletedHandler& onCompleted = {});
  void ManualUpdate(const UpdateHandler& onUpdate = {}, const CompletedHandler& onCompleted = {}) {
    ManualFixedUpdate(onUpdate, onCompleted);
  }

  float Rate() const { return _rate; }
  float Duration() const { return _duration; }
  double StartTime() const { return _startTime; }
  bool IsStarted() const { return _startTime >= 0; }
  // True only while the completion handlers run.
  bool IsCompleted() const { return _rate >= 1; }

  Event<float> OnUpdate;
  Event<> OnCompleted;

 private:
  static constexpr double kNotStarted = -std::numeric_limits<double>::infinity();

  const Time* _clock;
  // The clock is kept in double precision; so is the start, so long sessions keep full precision.
  double _startTime = kNotStarted;
  float _duration;
  bool _enabledLoop = false;
  float _rate = -1;
};

}  // namespace lump
