/*
 * Runs at most one opacity tween at a time, held in the shared tween member. Each entry point
 * first kills that tween, then either starts a new one or sets the end state directly. The
 * coroutine forms wait on the tween that the start methods return.
 */
#include "presentation/canvas_group_fader.h"

#include "platform/core/game_object.h"

namespace lump {

void CanvasGroupFader::Kill() {
  if (tween) tween->Kill();
  tween.reset();
}

std::shared_ptr<Tween> CanvasGroupFader::StartFadeIn(Ease ease) {
  Kill();
  CanvasGroup* group = _canvasGroup.Get();
  // Without a group there is no tween, and the coroutine forms end at once.
  if (!group) return nullptr;
  group->gameObject().SetActive(true);
  tween = Fade(*group, 1, _fadeInDuration, ease);
  tween->OnComplete([this] { _onFadeInCallback.Raise(); });
  return tween;
}

std::shared_ptr<Tween> CanvasGroupFader::StartFadeOut(Ease ease) {
  Kill();
  CanvasGroup* group = _canvasGroup.Get();
  if (!group) return nullptr;
  tween = Fade(*group, 0, _fadeOutDuration, ease);
  tween->OnComplete([this] {
    _onFadeOutCallback.Raise();
    // Hidden after the event, so handlers run while the object is still active. The reference is
    // resolved again because the group may have gone during the fade.
    if (CanvasGroup* g = _canvasGroup.Get()) g->gameObject().SetActive(false);
  });
  return tween;
}

void CanvasGroupFader::FadeIn() {
  StartFadeIn(_fadeInEase);
}

void CanvasGroupFader::FadeOut() {
  StartFadeOut(_fadeOutEase);
}

Routine CanvasGroupFader::FadeInByCoroutine() {
  if (auto fade = StartFadeIn(kDefaultEase)) co_await WaitForCompletion(fade);
}

Routine CanvasGroupFader::FadeOutByCoroutine() {
  if (auto fade = StartFadeOut(kDefaultEase)) co_await WaitForCompletion(fade);
}

void CanvasGroupFader::Show() {
  // A tween left running would go on changing the alpha set below.
  Kill();
  if (CanvasGroup* group = _canvasGroup.Get()) {
    group->SetAlpha(1);
    group->gameObject().SetActive(true);
  }
}

void CanvasGroupFader::Hide() {
  Kill();
  if (CanvasGroup* group = _canvasGroup.Get()) {
    group->SetAlpha(0);
    group->gameObject().SetActive(false);
  }
}

}  // namespace lump
