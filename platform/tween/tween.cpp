/*
 * Moves one float from the value read on its first advance to a target value. Advance looks for a
 * dead target before it touches the getter or setter, and hands the completion action to its
 * caller instead of running it.
 */
#include "platform/tween/tween.h"

#include <algorithm>

namespace lump {

Tween::Tween(Object& target, Getter get, Setter set, float to, float duration, Ease ease)
    : _target(&target),
      _get(std::move(get)),
      _set(std::move(set)),
      _to(to),
      _duration(std::max(duration, 0.0f)),
      _ease(ease) {}

void Tween::Kill() {
  if (!IsActive()) return;
  _killed = true;
  _onComplete = nullptr;  // let go of whatever the action captured
}

std::function<void()> Tween::Advance(float deltaTime) {
  if (!IsActive()) return nullptr;
  if (!_target) {
    Kill();
    return nullptr;
  }
  if (!_started) {
    _started = true;
    _from = _get();
  }
  _elapsed = std::min(_elapsed + std::max(deltaTime, 0.0f), _duration);
  // A zero duration counts as finished at once, which also avoids dividing by zero.
  float progress = _duration > 0 ? _elapsed / _duration : 1.0f;
  _set(_from + (_to - _from) * Evaluate(_ease, progress));
  if (progress < 1.0f) return nullptr;
  _complete = true;
  std::function<void()> action = std::move(_onComplete);
  _onComplete = nullptr;
  return action;
}

}  // namespace lump
