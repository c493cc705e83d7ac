#pragma once
// Keeps a UI element at a fixed fraction of the screen (from the
// bottom-left corner), whatever the screen size, from its first frame on.

#include "platform/core/behaviour.h"
#include "platform/ui/rect_transform.h"

namespace lump {

class UIRelativeTransform final : public Behaviour {
  LUMP_COMPONENT(UIRelativeTransform)

 public:
  void Start() override { Place(); }
  void Update() override { Place(); }
  void Reflect(FieldVisitor& v) override {
    v("_rectTransform", _rectTransform);
    v("_posLeftPercentage", _posLeftPercentage);
    v("_posTopPercentage", _posTopPercentage);
  }

 private:
  void Place();

  Ref<RectTransform> _rectTransform;
  float _posLeftPercentage = 0.5f;
  float _posTopPercentage = 0.5f;
};

}  // namespace lump
