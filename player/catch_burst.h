#pragma once
// The "+1" thrown where a victim went into the lump: it pops up, rises a
// little while it fades, faces the camera and destroys itself.

#include "platform/render/text_mesh.h"

namespace lump {

class CatchBurst final : public Behaviour {
  LUMP_COMPONENT(CatchBurst)

 public:
  void Reflect(FieldVisitor& v) override {
    v("_text", _text);
    v("_duration", _duration);
    v("_rise", _rise);
    v("_popScale", _popScale);
  }
  void Start() override;
  void FixedUpdate() override;

 private:
  Ref<TextMesh> _text;
  float _duration = 0.6f;  // seconds
  float _rise = 1.5f;      // metres over the duration
  float _popScale = 1.6f;  // scale at the start of the pop, down to 1
  double _startTime = 0;
  Vector3 _from;
  Vector3 _scale;
};

}  // namespace lump
