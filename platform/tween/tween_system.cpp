#include "platform/tween/tween_system.h"

#include <stdexcept>

#include "platform/core/world.h"

namespace lump {

std::shared_ptr<Tween> TweenSystem::Start(std::shared_ptr<Tween> tween) {
  _running.push_back(tween);
  return tween;
}

std::shared_ptr<Tween> TweenSystem::To(Object& target, Tween::Getter get, Tween::Setter set,
                                       float to, float duration, Ease ease) {
  return Start(std::make_shared<Tween>(target, std::move(get), std::move(set), to, duration, ease));
}

void TweenSystem::OnFrameStart() {
  if (_world.IsPaused()) return;  // not even a tween of no duration finishes
  float dt = _world.Time().DeltaTime();
  // Tweens started by a completion action join the list behind this pass.
  size_t count = _running.size();
  for (size_t i = 0; i < count; ++i)
    if (auto action = _running[i]->Advance(dt)) _completions.push_back(std::move(action));
  std::erase_if(_running, [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); });
  // Every value is set before any action runs, so an action sees the frame's values.
  for (size_t i = 0; i < _completions.size(); ++i) {
    try {
      _completions[i]();
    } catch (const std::exception& e) {
      _world.Log().Error(std::string("[Tween.OnComplete] ") + e.what());
    }
  }
  _completions.clear();
}

}  // namespace lump
