/*
 * Keeps a value within its range and shows it through the anchors of the fill and handle. Pointer
 * input and changes of range or rounding all end in SetValue.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/core/game_object.h"

namespace lump {

float Slider::Constrain(float value) const {
  // The ends are put in order first, so a range from 10 down to 0 clamps too.
  value = Mathf::Clamp(value, std::fmin(_minValue, _maxValue), std::fmax(_minValue, _maxValue));
  return _wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
  value = Constrain(value);
  bool changed = value != _value;
  _value = value;
  UpdateVisuals();
  // Raised last, so listeners find the new value and visuals in place.
  if (changed) _onValueChanged.Raise(_value);
}

void Slider::SetRange(float minValue, float maxValue) {
  _minValue = minValue;
  _maxValue = maxValue;
  SetValue(_value);
}

void Slider::SetWholeNumbers(bool v) {
  _wholeNumbers = v;
  SetValue(_value);
}

void Slider::Awake() {
  Selectable::Awake();
  _value = Constrain(_value);  // as authored, without telling anyone
  UpdateVisuals();
}

void Slider::SetValueAt(Vector2 screenPoint) {
  RectTransform* own = GetComponent<RectTransform>();
  if (!own) return;
  Rect r = own->ScreenRect();
  // From 100 to 300 pixels, a pointer at 250 gives 0.75; on a range of 0 to 10 that is 7.5.
  float t = r.Size().x > 0 ? Mathf::Clamp01((screenPoint.x - r.min.x) / r.Size().x) : 0;
  SetValue(Mathf::LerpUnclamped(_minValue, _maxValue, t));
}

void Slider::UpdateVisuals() {
  float t = NormalizedValue();
  if (RectTransform* fill = _fillRect.Get()) {
    fill->SetAnchorMin({0, fill->AnchorMin().y});
    fill->SetAnchorMax({t, fill->AnchorMax().y});
  }
  if (RectTransform* handle = _handleRect.Get()) {
    handle->SetAnchorMin({t, handle->AnchorMin().y});
    handle->SetAnchorMax({t, handle->AnchorMax().y});
  }
}

}  // namespace lump
