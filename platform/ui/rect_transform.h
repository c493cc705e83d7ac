#pragma once
// The rectangle of a UI element, laid out in its parent's rectangle (the
// parent element's, or the canvas's for a top element):
//
// - anchorMin and anchorMax are fractions of the parent rectangle; the
//   element's corners sit at them, moved by sizeDelta. Equal anchors pin
//   the element to one point of the parent (sizeDelta is then its size);
//   anchors at 0 and 1 stretch it with the parent.
// - pivot is the fraction of the element's own rectangle that sits at the
//   anchor point plus anchoredPosition, and what local scale scales about.
//
// The object's Transform gives the hierarchy and the local scale (x and y);
// its position and rotation play no part. An object without a
// RectTransform under a canvas covers its parent's rectangle.

#include "platform/core/component.h"
#include "platform/ui/ui_rect.h"

namespace lump {

class RectTransform final : public Component {
  LUMP_COMPONENT(RectTransform)

 public:
  Vector2 AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vector2 v) { _anchorMin = v; }
  Vector2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vector2 v) { _anchorMax = v; }
  Vector2 Pivot() const { return _pivot; }
  void SetPivot(Vector2 v) { _pivot = v; }
  Vector2 AnchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(Vector2 v) { _anchoredPosition = v; }
  Vector2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 v) { _sizeDelta = v; }

  // Where the element is on the screen now; computed from the canvas down.
  RectFrame Frame() const;
  // The same given the parent's frame (what layout passes use).
  RectFrame FrameIn(const RectFrame& parent, const UiScreen& screen) const;
  Rect ScreenRect() const { return Frame().ScreenRect(); }
  // The pivot in screen pixels; setting it moves anchoredPosition.
  Vector2 Position() const { return Frame().origin; }
  void SetPosition(Vector2 screenPoint);

  void Reflect(FieldVisitor& v) override {
    v("anchorMin", _anchorMin);
    v("anchorMax", _anchorMax);
    v("pivot", _pivot);
    v("anchoredPosition", _anchoredPosition);
    v("sizeDelta", _sizeDelta);
  }

 private:
  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition;
  Vector2 _sizeDelta{100, 100};
};

// The frame that a child of `parent` is laid out in: the parent element's
// frame, the canvas's for the canvas object, the whole screen otherwise.
RectFrame ParentFrameOf(const Transform& parent);
// The whole screen, one unit per pixel, pivot at the bottom-left corner.
RectFrame ScreenFrame(const UiScreen& screen);

}  // namespace lump
