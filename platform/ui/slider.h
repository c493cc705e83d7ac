#pragma once
// A horizontal slider from minValue (left) to maxValue (right). A press or
// drag sets the value from where the pointer is across the slider's
// rectangle. The fill rectangle grows from the left to the value; the
// handle rectangle sits at it (their horizontal anchors are set).

#include "platform/core/event.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace lump {

class Slider final : public Selectable {
  LUMP_COMPONENT(Slider)

 public:
  float Value() const { return _value; }
  // Clamped (and rounded with wholeNumbers); OnValueChanged when it changed.
  void SetValue(float value);
  float MinValue() const { return _minValue; }
  float MaxValue() const { return _maxValue; }
  void SetRange(float minValue, float maxValue);
  bool WholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool v);
  // Where the value lies between the ends, 0 to 1.
  float NormalizedValue() const { return Mathf::InverseLerp(_minValue, _maxValue, _value); }
  Event<float>& OnValueChanged() { return _onValueChanged; }
  void SetFillRect(RectTransform* fill) {
    _fillRect = fill;
    UpdateVisuals();
  }
  void SetHandleRect(RectTransform* handle) {
    _handleRect = handle;
    UpdateVisuals();
  }

  void Reflect(FieldVisitor& v) override {
    ReflectSelectable(v);
    v("fillRect", _fillRect);
    v("handleRect", _handleRect);
    v("minValue", _minValue);
    v("maxValue", _maxValue);
    v("wholeNumbers", _wholeNumbers);
    v("value", _value);
  }
  void Awake() override;

 protected:
  void OnPress(Vector2 screenPoint) override { SetValueAt(screenPoint); }
  void OnDrag(Vector2 screenPoint) override { SetValueAt(screenPoint); }

 private:
  float Constrain(float value) const;
  void SetValueAt(Vector2 screenPoint);
  void UpdateVisuals();

  Ref<RectTransform> _fillRect;
  Ref<RectTransform> _handleRect;
  float _minValue = 0;
  float _maxValue = 1;
  bool _wholeNumbers = false;
  float _value = 0;
  Event<float> _onValueChanged;
};

}  // namespace lump
