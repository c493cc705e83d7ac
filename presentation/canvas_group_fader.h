#pragma once
// Fades a UI group in and out by tweening its opacity. A fade-in shows the
// group's object first; a fade-out hides it once the opacity reaches 0.
// Starting a fade, Show or Hide kills the fade in progress where it stands,
// without its completion, so callbacks only follow fades that finished.

#include <memory>

#include "platform/core/event.h"
#include "platform/tween/canvas_group_tweens.h"
#include "platform/ui/canvas_group.h"

namespace lump {

class CanvasGroupFader final : public Behaviour {
  LUMP_COMPONENT(CanvasGroupFader)

 public:
  using FadeInCallback = Event<>;
  using FadeOutCallback = Event<>;

  void FadeIn();
  void FadeOut();
  // The same fades with the tweens' default ease, ending when the fade
  // completes (or is killed by a later fade).
  Routine FadeInByCoroutine();
  Routine FadeOutByCoroutine();
  void Show();
  void Hide();

  FadeInCallback& OnFadeInCallback() { return _onFadeInCallback; }
  FadeOutCallback& OnFadeOutCallback() { return _onFadeOutCallback; }

  void OnDisable() override { Kill(); }

  void Reflect(FieldVisitor& v) override {
    v("_canvasGroup", _canvasGroup);
    v("_fadeInDuration", _fadeInDuration);
    v("_fadeInEase", _fadeInEase);
    v("_fadeOutDuration", _fadeOutDuration);
    v("_fadeOutEase", _fadeOutEase);
  }

 private:
  void Kill();
  // Kills the fade in progress and starts this one in its place.
  std::shared_ptr<Tween> StartFadeIn(Ease ease);
  std::shared_ptr<Tween> StartFadeOut(Ease ease);

  Ref<CanvasGroup> _canvasGroup;
  float _fadeInDuration = 0.5f;
  Ease _fadeInEase = Ease::OutCubic;
  float _fadeOutDuration = 0.5f;
  Ease _fadeOutEase = Ease::OutCubic;
  FadeInCallback _onFadeInCallback;
  FadeOutCallback _onFadeOutCallback;
  std::shared_ptr<Tween> tween;
};

}  // namespace lump
