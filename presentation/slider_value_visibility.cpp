/*
 * Formats the slider's value with %g each fixed step, so 0.5 shows without trailing zeros, and
 * skips the step while either reference is empty.
 */
#include "presentation/slider_value_visibility.h"

#include <cstdio>

#include "platform/core/game_object.h"

namespace lump {

void SliderValueVisibility::FixedUpdate() {
  Text* text = _text.Get();
  if (!text || !_slider) return;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(_slider->Value()));
  text->SetText(buffer);
}

}  // namespace lump
