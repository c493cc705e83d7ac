#pragma once
// Small helpers that scenes set up: a slider's value printed into a text,
// objects switched off at creation, and the segment record of editor data.

#include <vector>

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

// Switches the listed objects off at creation, in list order: content that
// the editor keeps visible for layout but the game reveals later.
class DisableObjectsOnAwake final : public Behaviour {
  LUMP_COMPONENT(DisableObjectsOnAwake)

 public:
  void Awake() override;
  void Reflect(FieldVisitor& v) override { v("_objects", _objects); }

 private:
  std::vector<Ref<GameObject>> _objects;
};

// The two ends of a segment, for editor data.
struct Line {
  Vector3 p0;
  Vector3 p1;
  void Reflect(FieldVisitor& v) {
    v("p0", p0);
    v("p1", p1);
  }
};

}  // namespace lump
