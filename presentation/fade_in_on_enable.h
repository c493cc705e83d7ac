#pragma once

#include "platform/core/behaviour.h"
#include "presentation/canvas_group_fader.h"

namespace lump {

// Fades a pop-up in whenever its object is switched on: from clear to
// opaque through its fader, so a result image that another behaviour shows
// arrives softly instead of all at once.
class FadeInOnEnable final : public Behaviour {
  LUMP_COMPONENT(FadeInOnEnable)

 public:
  void OnEnable() override;
  void Reflect(FieldVisitor& v) override {
    v("_canvasGroup", _canvasGroup);
    v("_fader", _fader);
  }

 private:
  Ref<CanvasGroup> _canvasGroup;
  Ref<CanvasGroupFader> _fader;
};

}  // namespace lump
