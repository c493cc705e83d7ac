/*
 * Passes over references that are unset, so a scene may leave slots empty.
 */
#include "presentation/scene_helpers.h"

#include <cstdio>

#include "platform/core/game_object.h"

namespace lump {

void SliderValueVisibility::FixedUpdate() {
  Text* text = _text.Get();
  if (!text || !_slider) return;
  char buffer[32];
  // Keeps at most six significant digits: a third prints as 0.333333.
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(_slider->Value()));
  text->SetText(buffer);
}

void DisableObjectsOnAwake::Awake() {
  for (auto& object : _objects)
    if (object) object->SetActive(false);
}

}  // namespace lump
