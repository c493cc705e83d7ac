#include "foundation/timer.h"

namespace lump {

void Timer::ManualFixedUpdate(const UpdateHandler& onUpdate, const CompletedHandler& onCompleted) {
  if (!IsStarted() || _rate >= 1) return;
  // Not clamped: an overshoot past the duration still completes, and the loop drops it.
  _rate = static_cast<float>((_clock->FixedTime() - _startTime) / _duration);
  if (_rate < 1) {
    OnUpdate.Raise(_rate);
    if (onUpdate) onUpdate(_rate);
  }
  if (_rate >= 1) {
    OnCompleted.Raise();
    if (onCompleted) onCompleted();
    _startTime = _enabledLoop ? _clock->FixedTime() : kNotStarted;
    _rate = -1;
  }
}

}  // namespace lump
