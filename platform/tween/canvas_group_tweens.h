#pragma once
// Tweens of a CanvasGroup's opacity, and waiting for a tween in a routine:
//
//   Routine FadeInAndWait(CanvasGroup& group) {
//     auto fade = Fade(group, 1.0f, 0.5f);
//     co_await WaitForCompletion(fade);
//   }

#include <memory>

#include "platform/core/routine.h"
#include "platform/tween/tween.h"

namespace lump {

class CanvasGroup;

// Runs on the group's world's TweenSystem (std::logic_error when there is none).
std::shared_ptr<Tween> Fade(CanvasGroup& group, float to, float duration, Ease ease = kDefaultEase);

// Looks once a frame and ends once the tween has completed (its completion
// action has run by then) or was killed.
Routine WaitForCompletion(std::shared_ptr<Tween> tween);

}  // namespace lump
