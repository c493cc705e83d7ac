#pragma once
// The sea around the stage. It keeps its starting height and sideways
// place while following a target along z, and changes its colour with a
// timed cross-fade that its shader does: the behaviour hands the shader the
// previous colour ("_BeforeBaseColor"), the new one ("_BaseColor") and the
// rate between them ("_TransitionRate") through the renderer's overrides.

#include <optional>

#include "foundation/timer.h"
#include "platform/render/material_property_block.h"
#include "platform/render/mesh_renderer.h"

namespace lump {

class PolygonSeaController final : public Behaviour {
  LUMP_COMPONENT(PolygonSeaController)

 public:
  // The first colour set shows at once; later ones cross-fade from the
  // colour the previous change was heading to, over _transitionDuration
  // seconds of the fixed-step clock.
  void SetBaseColor(Color color);

  float TransitionRate() const { return _transitionRate; }
  Color BeforeBaseColor() const { return _beforeBaseColor; }
  Color CurrentBaseColor() const { return _currentBaseColor; }

  void Awake() override;
  void FixedUpdate() override;

  void Reflect(FieldVisitor& v) override {
    v("_seaRenderer", _seaRenderer);
    v("_offsetTarget", _offsetTarget);
    v("_transitionDuration", _transitionDuration);
    v("_transitionRate", _transitionRate);
    v("_beforeBaseColor", _beforeBaseColor);
    v("_currentBaseColor", _currentBaseColor);
  }

 private:
  void UpdateTransitionRate();
  void PushColors();
  void CreateTransitionTimer();

  Ref<MeshRenderer> _seaRenderer;
  Ref<Transform> _offsetTarget;
  float _transitionDuration = 1;
  float _transitionRate = 1;
  Vector3 _initialPosition;
  Vector3 _initialOffset;
  Color _beforeBaseColor = Color::White();
  Color _currentBaseColor = Color::White();
  MaterialPropertyBlock _materialPropertyBlock;
  std::optional<Timer> _transitionTimer;
};

}  // namespace lump
