/*
 * Turns anchors, pivot and size into a frame: a rectangle in local units about the pivot, the
 * pivot's screen point and the pixels per unit. A request climbs from the element to its parents
 * until it meets a root canvas or runs out of them, and then each FrameIn on the way back lays one
 * element out in its parent's frame. No frame is stored, so a call walks the ancestors again and
 * sees their latest values.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/ui_system.h"

namespace lump {
namespace {

const Canvas* RootCanvasOn(const GameObject& go) {
  const Canvas* c = go.GetComponent<Canvas>();
  return c && c->IsRoot() ? c : nullptr;
}

// The safe part of the screen above any ad banner, in the parent's units,
// clipped to the parent.
Rect SafeRectIn(const RectFrame& parent, const UiScreen& screen) {
  const SafeAreaInsets& in = screen.safeArea;
  Rect safe{{in.left, in.bottom + screen.bannerHeight},
            {screen.size.x - in.right, screen.size.y - in.top}};
  Rect p = parent.ScreenRect();
  Vector2 lo{std::max(p.min.x, safe.min.x), std::max(p.min.y, safe.min.y)};
  Vector2 hi{std::min(p.max.x, safe.max.x), std::min(p.max.y, safe.max.y)};
  // Goes from pixels back to units about the parent's pivot, the space in which FrameIn applies
  // anchors.
  auto toLocal = [&](Vector2 s) {
    return Vector2{(s.x - parent.origin.x) / parent.scale.x,
                   (s.y - parent.origin.y) / parent.scale.y};
  };
  return {toLocal(lo), toLocal(hi)};
}

// The canvas is asked first, so a RectTransform on the root canvas's own object has no say in that
// object's frame.
RectFrame OwnFrame(const RectTransform& rt) {
  if (const Canvas* c = RootCanvasOn(rt.gameObject())) return c->RootFrame(UiScreenOf(rt.world()));
  const Transform* parent = rt.transform().Parent();
  UiScreen screen = UiScreenOf(rt.world());
  return rt.FrameIn(parent ? ParentFrameOf(*parent) : ScreenFrame(screen), screen);
}

}  // namespace

RectFrame ScreenFrame(const UiScreen& screen) {
  return {{{0, 0}, screen.size}, {0, 0}, {1, 1}};
}

RectFrame ParentFrameOf(const Transform& parent) {
  const GameObject& go = parent.gameObject();
  if (const Canvas* c = RootCanvasOn(go)) return c->RootFrame(UiScreenOf(go.world()));
  if (const RectTransform* rt = go.GetComponent<RectTransform>()) return rt->Frame();
  // An object with neither component is passed over, and its local scale does not reach its
  // children.
  return parent.Parent() ? ParentFrameOf(*parent.Parent()) : ScreenFrame(UiScreenOf(go.world()));
}

RectFrame RectTransform::Frame() const {
  return OwnFrame(*this);
}

RectFrame RectTransform::FrameIn(const RectFrame& parent, const UiScreen& screen) const {
  Vector2 anchorMin = _anchorMin, anchorMax = _anchorMax;
  Vector2 sizeDelta = _sizeDelta, anchoredPosition = _anchoredPosition;
  Rect area = parent.rect;
  const SafeArea* safe = GetComponent<SafeArea>();
  if (safe && safe->Enabled()) {
    area = SafeRectIn(parent, screen);
    // Only the pivot and local scale of the element's own layout still count here.
    anchorMin = {0, 0}, anchorMax = {1, 1}, sizeDelta = {}, anchoredPosition = {};
  }
  Vector2 cornerMin = area.PointAt(anchorMin), cornerMax = area.PointAt(anchorMax);
  Vector2 span = cornerMax - cornerMin;
  Vector2 size = span + sizeDelta;
  // With anchors at 0 and 1 in a parent 1080 wide, sizeDelta -40 and pivot 0.5, the size is 1040
  // and the pivot sits at 540, which leaves 20 units on each side.
  Vector2 pivotAt = cornerMin + Vector2::Scale(span, _pivot) + anchoredPosition;
  Vector3 localScale = transform().LocalScale();
  RectFrame f;
  f.rect = {-Vector2::Scale(size, _pivot), Vector2::Scale(size, Vector2::One() - _pivot)};
  f.origin = parent.ToScreen(pivotAt);
  f.scale = Vector2::Scale(parent.scale, {localScale.x, localScale.y});
  return f;
}

void RectTransform::SetPosition(Vector2 screenPoint) {
  const Transform* parent = transform().Parent();
  RectFrame p = parent ? ParentFrameOf(*parent) : ScreenFrame(UiScreenOf(world()));
  Vector2 delta = screenPoint - Frame().origin;
  // anchoredPosition is in the parent's units, so the pixel distance is divided by the parent's
  // scale, not by the element's own.
  _anchoredPosition += Vector2{delta.x / p.scale.x, delta.y / p.scale.y};
}

}  // namespace lump
