#pragma once
// Adds up the time handed to it and fires its callback once, as soon as the
// sum exceeds the duration. Dormant until Begin.

#include <functional>
#include <limits>

#include "platform/core/time.h"

namespace lump {

class AccumulateTimer {
 public:
  using Callback = std::function<void()>;

  // `clock` supplies the fixed step for Update without a time; it must outlive the timer.
  AccumulateTimer(const Time& clock, float duration, Callback cb)
      : _clock(&clock), _duration(duration), _callback(std::move(cb)) {}

  void Begin() {
    _isElapsed = false;
    _elapsedTime = 0;
  }
  // A negative `dt` counts one fixed step.
  void Update(float dt = -1) {
    _elapsedTime += dt < 0 ? _clock->FixedDeltaTime() : dt;
    if (_elapsedTime > _duration && !_isElapsed) {
      _isElapsed = true;
      _callback();
    }
  }
  bool IsElapsed() const { return _isElapsed; }

 private:
  const Time* _clock;
  float _elapsedTime = -std::numeric_limits<float>::infinity();
  bool _isElapsed = false;
  float _duration;
  Callback _callback;
};

}  // namespace lump
