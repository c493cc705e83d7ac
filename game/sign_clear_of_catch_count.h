#pragma once
// A level's world sign gives way to the lump's catch count: while the count
// is near the sign's label on screen, the label fades almost out, and comes
// back once the lump has moved on, so the two texts never read on top of
// each other.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/text_mesh.h"

namespace lump {

class SignClearOfCatchCount final : public Behaviour {
  LUMP_COMPONENT(SignClearOfCatchCount)

 public:
  void Reflect(FieldVisitor& v) override {
    v("_label", _label);
    v("_clearance", _clearance);
    v("_fadedAlpha", _fadedAlpha);
    v("_fadeRate", _fadeRate);
  }
  void Start() override;
  void LateUpdate() override;

 private:
  bool IsCountNear() const;

  Ref<TextMesh> _label;
  float _clearance = 0.22f;  // share of the screen's height between the two texts' points
  float _fadedAlpha = 0.1f;
  float _fadeRate = 8;  // of the remaining way per second
  float _shownAlpha = 1;
};

}  // namespace lump
