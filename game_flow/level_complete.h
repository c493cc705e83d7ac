#pragma once

#include "platform/core/behaviour.h"
#include "platform/ui/graphic.h"

namespace lump {

// A plain show/hide switch for an image; the image starts hidden.
class LevelComplete final : public Behaviour {
  LUMP_COMPONENT(LevelComplete)

 public:
  void Reflect(FieldVisitor& v) override { v("image", image); }
  void Start() override { Hide(); }
  void Show() {
    if (image) image->SetEnabled(true);
  }
  void Hide() {
    if (image) image->SetEnabled(false);
  }

 private:
  Ref<Graphic> image;
};

}  // namespace lump
