/*
 * Clears the alpha before starting the fader, so each enabling fades from zero.
 */
#include "presentation/fade_in_on_enable.h"

#include "platform/core/game_object.h"

namespace lump {

void FadeInOnEnable::OnEnable() {
  if (!_canvasGroup || !_fader) return;
  _canvasGroup->SetAlpha(0);
  _fader->FadeIn();
}

}  // namespace lump
