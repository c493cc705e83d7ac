#pragma once
// A tween moves one float of one object (a group's opacity, say) from the
// value it has when the tween starts to `to` over `duration` seconds of game
// time, eased. It starts at the first frame after it was made, so a value
// set right after making it is where it starts from.
//
//   auto fade = Fade(group, 0.0f, 0.5f, Ease::OutCubic);
//   fade->OnComplete([&] { group.gameObject().SetActive(false); });
//   ...
//   fade->Kill();   // stops where it is; the completion action never runs
//
// A tween whose object is destroyed dies quietly, without its completion.

#include <functional>
#include <memory>

#include "platform/core/ref.h"
#include "platform/tween/ease.h"

namespace lump {

class Tween {
 public:
  using Getter = std::function<float()>;
  using Setter = std::function<void(float)>;

  Tween(Object& target, Getter get, Setter set, float to, float duration, Ease ease);

  // Neither complete nor killed: it will still change its value.
  bool IsActive() const { return !_complete && !_killed; }
  bool IsComplete() const { return _complete; }
  bool IsKilled() const { return _killed; }
  float Duration() const { return _duration; }
  float Elapsed() const { return _elapsed; }
  Ease GetEase() const { return _ease; }

  Tween& SetEase(Ease ease) {
    _ease = ease;
    return *this;
  }
  // Runs once, right after the tween set its final value.
  Tween& OnComplete(std::function<void()> action) {
    _onComplete = std::move(action);
    return *this;
  }
  // Stops the tween where it is. A finished or killed tween stays as it is.
  void Kill();

  // Advances by `deltaTime` seconds; returns the completion action to run
  // when this step finished the tween (empty otherwise).
  std::function<void()> Advance(float deltaTime);

 private:
  Ref<Object> _target;
  Getter _get;
  Setter _set;
  float _from = 0, _to;
  float _duration, _elapsed = 0;
  Ease _ease;
  bool _started = false, _complete = false, _killed = false;
  std::function<void()> _onComplete;
};

}  // namespace lump
