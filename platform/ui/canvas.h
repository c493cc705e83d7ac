#pragma once
// The root of a screen of UI, drawn over the scene. Its rectangle is the
// whole screen in canvas units: the screen is measured against the
// reference resolution (portrait by default), and one canvas unit covers
// more pixels on bigger screens. matchWidthOrHeight says which side counts:
// 0 the width, 1 the height, in between a blend of the two (in log space).
//
// Canvases draw in sortingOrder (ties in the order they were enabled);
// inside one, parents draw before their children, children in sibling
// order, so later siblings cover earlier ones. A Canvas below another
// Canvas is an ordinary element of the upper one.

#include "platform/core/behaviour.h"
#include "platform/ui/ui_rect.h"

namespace lump {

class Canvas final : public Behaviour {
  LUMP_COMPONENT(Canvas)

 public:
  Vector2 ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vector2 v) { _referenceResolution = v; }
  float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
  void SetMatchWidthOrHeight(float v) { _matchWidthOrHeight = Mathf::Clamp01(v); }
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

  // Screen pixels per canvas unit.
  float ScaleFactor(Vector2 screenSize) const;
  // The canvas rectangle: the screen in canvas units, pivot bottom-left.
  RectFrame RootFrame(const UiScreen& screen) const;
  // False for a Canvas below another one.
  bool IsRoot() const;

  void Reflect(FieldVisitor& v) override {
    v("referenceResolution", _referenceResolution);
    v("matchWidthOrHeight", _matchWidthOrHeight);
    v("sortingOrder", _sortingOrder);
  }
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector2 _referenceResolution{1080, 1920};
  float _matchWidthOrHeight = 0;
  int _sortingOrder = 0;
};

}  // namespace lump
