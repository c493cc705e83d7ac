#pragma once
// The scene's directional light: it shines along its transform's forward.
// Only the first enabled light counts; the rest of the lighting is the
// render system's ambient colour.

#include "platform/core/behaviour.h"

namespace lump {

class Light final : public Behaviour {
  LUMP_COMPONENT(Light)

 public:
  Color GetColor() const { return _color; }
  void SetColor(Color c) { _color = c; }
  float Intensity() const { return _intensity; }
  void SetIntensity(float i) { _intensity = i; }

  void Reflect(FieldVisitor& v) override {
    v("color", _color);
    v("intensity", _intensity);
  }
  void OnEnable() override;
  void OnDisable() override;

 private:
  Color _color{1.0f, 0.96f, 0.9f, 1.0f};
  float _intensity = 1.0f;
};

}  // namespace lump
