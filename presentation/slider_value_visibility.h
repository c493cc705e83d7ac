#pragma once

#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace lump {

// Prints a slider's value into a text, as a plain decimal number, each
// fixed step (a tuning aid on debug panels).
class SliderValueVisibility final : public Behaviour {
  LUMP_COMPONENT(SliderValueVisibility)

 public:
  float SliderValue() const { return _slider ? _slider->Value() : 0; }
  void FixedUpdate() override;
  void Reflect(FieldVisitor& v) override {
    v("_slider", _slider);
    v("_text", _text);
  }

 private:
  Ref<Slider> _slider;
  Ref<Text> _text;
};

}  // namespace lump
