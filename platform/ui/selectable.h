#pragma once
// Base of the UI elements that respond to the pointer: Button and Slider.
// The event system hands a press to the first enabled selectable at or
// above the graphic that was hit, then follows that pointer until it lifts.
// Its look tints its target graphic (by default the Graphic on its own
// object): normal, pressed while the pointer that went down on it is over
// it, or disabled when it cannot be used.

#include "platform/core/behaviour.h"
#include "platform/ui/graphic.h"

namespace lump {

class Selectable : public Behaviour {
 public:
  static const char* TypeName() { return "Selectable"; }

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool v) { _interactable = v; }
  // Its own flag, the CanvasGroups above it and being active and enabled.
  bool IsInteractable() const;
  Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
  void SetTargetGraphic(Graphic* g) { _targetGraphic = g; }
  // Pressed by a pointer that is over it now.
  bool IsPressed() const { return _pressed && _pointerInside; }

  // From the event system; `inside` says whether the pointer is over this
  // selectable (or an element below it) at that moment.
  void PointerDown(Vector2 screenPoint);
  void PointerDrag(Vector2 screenPoint, bool inside);
  void PointerUp(Vector2 screenPoint, bool inside);
  // Tints the target graphic for the current state.
  void RefreshLook();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void OnPress(Vector2) {}
  virtual void OnDrag(Vector2) {}
  virtual void OnRelease(bool /*inside*/) {}
  void ReflectSelectable(FieldVisitor& v) {
    v("interactable", _interactable);
    v("targetGraphic", _targetGraphic);
    v("normalColor", _normalColor);
    v("pressedColor", _pressedColor);
    v("disabledColor", _disabledColor);
  }

 private:
  bool _interactable = true;
  Ref<Graphic> _targetGraphic;
  Color _normalColor = Color::White();
  Color _pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  bool _pressed = false;
  bool _pointerInside = false;
};

}  // namespace lump
