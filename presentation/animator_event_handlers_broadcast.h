#pragma once
// Passes an animator's callbacks on to handlers that other objects set:
// the IK pass of each evaluation (with its layer) and the named events a
// clip raises ("OnAnimationEvent" with a string). Unset handlers are
// skipped.

#include <functional>
#include <string>

#include "platform/animation/animator.h"

namespace lump {

class AnimatorEventHandlersBroadcast final : public Behaviour {
  LUMP_COMPONENT(AnimatorEventHandlersBroadcast)

 public:
  std::function<void(int32_t)> OnAnimatorIKHandler;
  std::function<void(const std::string&)> OnAnimationEventHandler;

  void Awake() override;
  // What the animation system calls for a clip's "OnAnimationEvent".
  void OnAnimationEvent(const std::string& value) {
    if (OnAnimationEventHandler) OnAnimationEventHandler(value);
  }

 private:
  Subscription _onAnimatorIK;
};

}  // namespace lump
