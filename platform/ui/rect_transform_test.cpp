/*
 * Checks canvas scaling and element layout against pixel positions worked out by hand. Each test
 * builds a fresh UiWorld, which starts as a 540x960 screen with half a pixel per canvas unit, so
 * lengths in units are halved in the expected values. Frames are computed on demand, so a test can
 * change the screen, an anchor or a component and read positions again with no layout step
 * between.
 */
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "platform/ui/safe_area.h"
#include "platform/ui/ui_test_support.h"

namespace lump {
namespace {

using testing::UiWorld;

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(CanvasTest, ScalesWithTheScreenAgainstItsReferenceResolution) {
  // The expected values follow from a reference of 1080x1920: match 0 takes the width ratio and
  // match 1 the height ratio. At 1080x960 the ratios are 1 and 0.5, and match 0.5 gives their
  // geometric mean, 0.70711, not the average 0.75.
  struct Case {
    Vector2 screen;
    float match, expected;
  } cases[] = {
      {{540, 960}, 0, 0.5f},      {{1080, 1920}, 0, 1},          {{1080, 1080}, 0, 1},
      {{1080, 1080}, 1, 0.5625f}, {{1080, 960}, 0.5f, 0.70711f},
  };
  UiWorld w;
  for (const Case& c : cases) {
    w.canvas.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(w.canvas.ScaleFactor(c.screen), c.expected, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

// The same layout on portrait screens of one shape but three sizes: every
// element keeps its place relative to the screen.
TEST(RectTransformTest, AnchoringKeepsElementsInPlaceWhenTheScreenSizeChanges) {
  UiWorld w;
  RectTransform& topRight = w.Element("Money", {1, 1}, {-60, -60}, {200, 80});
  topRight.SetPivot({1, 1});
  RectTransform& centre = w.Element("Retry", {0.5f, 0.5f}, {0, 0}, {300, 120});
  RectTransform& bar = w.Element("Shop", {0, 0}, {0, 150}, {-40, 200});
  // Now stretched across the bottom: sizeDelta -40 makes it 1040 of 1080 units wide, while its
  // equal vertical anchors keep 200 as its height.
  bar.SetAnchorMax({1, 0});
  RectTransform& inside = w.Element("Price", {0, 1}, {20, -20}, {100, 40}, &bar.transform());

  auto relative = [&](const RectTransform& rt) {
    Rect r = rt.ScreenRect();
    Vector2 s = w.ui.Screen().size;
    return Rect{{r.min.x / s.x, r.min.y / s.y}, {r.max.x / s.x, r.max.y / s.y}};
  };
  const RectTransform* all[] = {&topRight, &centre, &bar, &inside};
  Rect before[4];
  for (int i = 0; i < 4; ++i) before[i] = relative(*all[i]);
  // At half a pixel per unit the 60 units are 30 pixels: 540 - 30 and 960 - 30.
  ExpectNear(topRight.ScreenRect().max, {510, 930}, "60 canvas units in from the corner");

  // The canvas scale becomes 1 and then a third. Offsets in units must follow it, or the fractions
  // of the screen would drift.
  for (Vector2 size : {Vector2{1080, 1920}, Vector2{360, 640}}) {
    w.render.SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
    for (int i = 0; i < 4; ++i) {
      ExpectNear(relative(*all[i]).min, before[i].min, all[i]->gameObject().Name().c_str());
      ExpectNear(relative(*all[i]).max, before[i].max, all[i]->gameObject().Name().c_str());
    }
  }
}

TEST(RectTransformTest, AnchorsHoldOnScreensOfAnotherShape) {
  UiWorld w;
  RectTransform& marker = w.Element("Marker", {0.25f, 0.8f}, {0, 0}, {10, 10});
  RectTransform& corner = w.Element("Corner", {1, 0}, {0, 0}, {50, 50});
  corner.SetPivot({1, 0});
  // A quarter of 900 is 225 and 0.8 of 600 is 480. The corner's height depends on the canvas
  // scale, so the check asks the canvas for it.
  w.render.SetScreenSize(900, 600);
  ExpectNear(marker.Position(), {225, 480}, "a fraction of any screen");
  ExpectNear(corner.ScreenRect().max, {900, 50 * w.canvas.ScaleFactor({900, 600})},
             "hugs its corner");
}

TEST(RectTransformTest, PivotAndLocalScaleScaleAboutThePivot) {
  UiWorld w;
  RectTransform& panel = w.Element("Panel", {0.5f, 0.5f}, {0, 0}, {400, 400});
  panel.SetPivot({0, 0});
  panel.transform().SetLocalScale({2, 2, 1});
  // The canvas's half and the panel's 2 make one pixel per unit in here, so the child's pivot is
  // 400 - 10 = 390 pixels from the panel's corner.
  RectTransform& child = w.Element("Child", {1, 1}, {-10, -10}, {20, 20}, &panel.transform());
  // The panel's corner stays at the centre; it grows up and to the right.
  ExpectNear(panel.ScreenRect().min, {270, 480}, "pivot stays");
  ExpectNear(panel.ScreenRect().max, {270 + 400, 480 + 400}, "twice 200 pixels");
  ExpectNear(child.Position(), {270 + 390, 480 + 390}, "children scale with it");
}

TEST(RectTransformTest, SetPositionMovesThePivotToAScreenPoint) {
  UiWorld w;
  // The parent's centre is 100 canvas units (50 pixels) in from the corner.
  RectTransform& parent = w.Element("Parent", {0, 0}, {100, 100}, {200, 200});
  RectTransform& icon = w.Element("Icon", {0.5f, 0.5f}, {0, 0}, {10, 10}, &parent.transform());
  icon.SetPosition({300, 400});
  ExpectNear(icon.Position(), {300, 400}, "pivot on the point");
  // The point is 250 and 350 pixels from the parent's centre, which makes 500 and 700 units.
  ExpectNear(icon.AnchoredPosition(), {(300 - 50) * 2.0f, (400 - 50) * 2.0f}, "canvas units");
}

TEST(RectTransformTest, SafeAreaKeepsEdgeAnchoredUiClearOfNotches) {
  UiWorld w;
  // In the order left, bottom, right, top, as the expected corners below show.
  w.ui.SetSafeArea({10, 20, 30, 88});
  GameObject& safe = w.world.CreateGameObject("Safe", &w.canvasObject.transform());
  safe.AddComponent<RectTransform>();
  safe.AddComponent<SafeArea>();
  RectTransform& top = w.Element("Top", {0.5f, 1}, {0, 0}, {100, 40}, &safe.transform());
  top.SetPivot({0.5f, 1});
  Rect area = safe.GetComponent<RectTransform>()->ScreenRect();
  ExpectNear(area.min, {10, 20}, "inset from the bottom-left");
  ExpectNear(area.max, {540 - 30, 960 - 88}, "inset from the top-right");
  EXPECT_NEAR(top.ScreenRect().max.y, 960 - 88, 1e-3f);

  // With the default anchors back, the panel is 50 pixels high about 480, so its top edge, and Top
  // with it, is at 505.
  safe.GetComponent<SafeArea>()->SetEnabled(false);
  EXPECT_NEAR(top.ScreenRect().max.y, 480 + 25, 1e-3f) << "a plain 100-unit panel again";
}

}  // namespace
}  // namespace lump
