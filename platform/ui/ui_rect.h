#pragma once
// Rectangles of the UI and where they land on the screen. Screen points are
// pixels from the bottom-left corner, like pointer positions.

#include <algorithm>

#include "platform/core/vector.h"

namespace lump {

struct Rect {
  Vector2 min, max;

  Vector2 Size() const { return max - min; }
  Vector2 Center() const { return (min + max) * 0.5f; }
  // Edges count as inside.
  bool Contains(Vector2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  // The point at fractions (0..1, 0..1) of the rectangle from its bottom-left.
  Vector2 PointAt(Vector2 fraction) const { return min + Vector2::Scale(Size(), fraction); }
};

// A UI element's rectangle in its own units, around its pivot at (0, 0),
// and how those units map onto the screen (no rotation in UI).
struct RectFrame {
  Rect rect;
  Vector2 origin;       // the pivot, in screen pixels
  Vector2 scale{1, 1};  // screen pixels per unit

  Vector2 ToScreen(Vector2 local) const { return origin + Vector2::Scale(scale, local); }
  Rect ScreenRect() const {
    Vector2 a = ToScreen(rect.min), b = ToScreen(rect.max);
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  }
};

// Insets from the screen edges, in pixels, that notches and rounded
// corners take; UI under a SafeArea keeps clear of them.
struct SafeAreaInsets {
  float left = 0, bottom = 0, right = 0, top = 0;
};

// What UI layout depends on outside the scene.
struct UiScreen {
  Vector2 size{540, 960};  // pixels
  SafeAreaInsets safeArea;
  float bannerHeight = 0;  // pixels an ad banner takes at the bottom of the safe area
};

}  // namespace lump
