#pragma once
// A visible UI element: UiImage, RawImage or Text. It draws into its object's
// rectangle in its colour, times the opacity of the CanvasGroups above it
// and the look its Button or Slider gives it. With raycastTarget it is
// what the pointer hits (and what blocks it from the game).

#include "platform/core/behaviour.h"
#include "platform/ui/ui_rect.h"

namespace lump {

class Texture2D;

// Receives a graphic's quads in screen pixels.
class UiQuadSink {
 public:
  virtual ~UiQuadSink() = default;
  virtual void AddQuad(const Texture2D* texture, Vector2 min, Vector2 max, Rect uv,
                       Color color) = 0;
};

class Graphic : public Behaviour {
 public:
  static const char* TypeName() { return "Graphic"; }

  Color GetColor() const { return _color; }
  void SetColor(Color c) { _color = c; }
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool v) { _raycastTarget = v; }

  // A selectable's look (normal, pressed, disabled) multiplies the colour.
  Color StateTint() const { return _stateTint; }
  void SetStateTint(Color c) { _stateTint = c; }

  // Adds this graphic's quads for `frame`, with `opacity` from its groups.
  virtual void Fill(const RectFrame& frame, float opacity, UiQuadSink& sink) = 0;

 protected:
  Color TintedColor(float opacity) const {
    Color c = _color * _stateTint;
    c.a *= opacity;
    return c;
  }
  void ReflectGraphic(FieldVisitor& v) {
    v("color", _color);
    v("raycastTarget", _raycastTarget);
  }

 private:
  Color _color = Color::White();
  bool _raycastTarget = true;
  Color _stateTint = Color::White();
};

}  // namespace lump
