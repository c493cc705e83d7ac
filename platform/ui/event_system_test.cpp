/*
 * Plays touches and mouse clicks into a small UI world and checks what reaches the button, the
 * slider and the hit tests. Each simulated step runs through the world, so raycasting, the event
 * system and the selectables are exercised together. The button's two listeners both write to
 * `clicks`, which means one click adds two entries.
 */
#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_test_support.h"

namespace lump {
namespace {

// A 200x100 pixel button in the middle of the screen: x 170..370, y 430..530.
struct EventTest : ::testing::Test {
  testing::UiWorld w;
  // The size is in canvas units; at half a pixel per unit, 400 by 200 becomes 200 by 100 pixels.
  RectTransform& rect = w.Element("Buy", {0.5f, 0.5f}, {0, 0}, {400, 200});
  UiImage& image = rect.gameObject().AddComponent<UiImage>();
  Button& button = rect.gameObject().AddComponent<Button>();
  std::vector<std::string> clicks;

  static constexpr Vector2 kInside{300, 500}, kOutside{100, 100};

  void SetUp() override {
    button.OnClick().Add([this] { clicks.push_back("first"); });
    button.OnClick().Add([this] { clicks.push_back("second"); });
  }
  void MouseClickWithinOneFrame(Vector2 at) {
    w.pointer.next = {};
    w.pointer.next.mousePosition = {at.x, at.y, 0};
    // The button went down and is no longer held at the end of the frame, so the event system sees
    // a press and a release in one sample.
    w.pointer.next.mouseButton0 = {true, false, true, std::nullopt};
    w.world.Frame(1.0f / 60);
    w.NoTouch();
  }
};

TEST_F(EventTest, AClickOnTheButtonCallsItsListenersOnceInOrder) {
  w.Tap(kInside);
  EXPECT_EQ(clicks, (std::vector<std::string>{"first", "second"}));
  // One pixel inside the corner at 170, 430.
  MouseClickWithinOneFrame({171, 431});
  EXPECT_EQ(clicks.size(), 4u) << "a mouse click inside one frame counts too";
}

TEST_F(EventTest, AnOverlayOverTheUiTakesThePressesMeantForIt) {
  w.ui.SetCoveredByOverlay(true);
  w.Tap(kInside);
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(w.ui.IsPointerOverUi(kOutside)) << "the game leaves those taps alone too";
  w.Touch(TouchPhase::Began, kInside);
  // The press found no target while covered, and a release only goes to the target its press
  // chose, so uncovering before the lift cannot cause a click.
  w.ui.SetCoveredByOverlay(false);  // the tap that closes it
  w.Touch(TouchPhase::Ended, kInside);
  w.NoTouch();
  EXPECT_TRUE(clicks.empty()) << "a press that began under the overlay clicks nothing";
  EXPECT_FALSE(w.ui.IsPointerOverUi(kOutside));
  w.Tap(kInside);
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(EventTest, OnlyAPressAndALiftBothOverTheButtonClick) {
  // The two drag cases fail for different reasons: the first has a target but lifts outside it,
  // the second never had a target.
  struct Case {
    const char* what;
    Vector2 down, up;
    size_t clicks;
  } cases[] = {
      {"outside", kOutside, kOutside, 0},
      {"dragged off the button", kInside, kOutside, 0},
      {"dragged onto the button", kOutside, kInside, 0},
      {"moved within the button", {180, 440}, {360, 520}, 2},
  };
  for (const Case& c : cases) {
    clicks.clear();
    w.Drag(c.down, c.up);
    EXPECT_EQ(clicks.size(), c.clicks) << c.what;
  }
}

TEST_F(EventTest, ACanceledTouchDoesNotClick) {
  w.Touch(TouchPhase::Began, kInside);
  // A cancel reaches Release as not lifted, so `inside` is false even though the pointer is over
  // the button.
  w.Touch(TouchPhase::Canceled, kInside);
  w.NoTouch();
  w.Touch(TouchPhase::Began, kInside);
  w.NoTouch();  // the touch vanished without ending
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(w.ui.Events().IsPointerDown());
}

TEST_F(EventTest, HitTestsSeeTheButtonAndNothingElse) {
  EXPECT_TRUE(w.ui.IsPointerOverUi(kInside));
  EXPECT_TRUE(w.ui.IsPointerOverUi({170, 430})) << "edges count";
  EXPECT_FALSE(w.ui.IsPointerOverUi(kOutside));
  // One pixel beyond the right edge at 370.
  EXPECT_FALSE(w.ui.IsPointerOverUi({371, 500}));

  CanvasGroup& group = rect.gameObject().AddComponent<CanvasGroup>();
  group.SetAlpha(0);
  EXPECT_TRUE(w.ui.IsPointerOverUi(kInside)) << "an invisible group still blocks the pointer";
  // The group switch, the image's raycast target and the active state are turned off one at a
  // time, with the earlier ones restored, so each is shown to be enough alone.
  group.SetBlocksRaycasts(false);
  EXPECT_FALSE(w.ui.IsPointerOverUi(kInside));
  group.SetBlocksRaycasts(true);
  image.SetRaycastTarget(false);
  EXPECT_FALSE(w.ui.IsPointerOverUi(kInside));
  image.SetRaycastTarget(true);
  rect.gameObject().SetActive(false);
  EXPECT_FALSE(w.ui.IsPointerOverUi(kInside));
}

TEST_F(EventTest, TheTopElementTakesThePressAndLabelsPassItToTheirButton) {
  RectTransform& label = w.Element("Label", {0.5f, 0.5f}, {0, 0}, {100, 50}, &rect.transform());
  label.gameObject().AddComponent<UiImage>();
  // Shifted by 100 units, or 50 pixels, it covers x 270 to 370, the right half of the button. The
  // label covers x 245 to 295, so x = 275 lies on all three images.
  RectTransform& cover = w.Element("Cover", {0.5f, 0.5f}, {100, 0}, {200, 200});
  UiImage& coverImage = cover.gameObject().AddComponent<UiImage>();
  std::vector<Graphic*> hits;
  w.ui.RaycastAll({275, 480}, hits);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0], &coverImage) << "the later sibling is on top";
  EXPECT_EQ(hits[2], &image);

  w.Tap({250, 480});  // on the label, clear of the cover
  EXPECT_EQ(clicks.size(), 2u);
  // The cover has no selectable on itself or above it, and the search does not go on to the button
  // underneath.
  w.Tap({360, 480});  // on the cover, which lies over the button
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(EventTest, APressOverTheUiIsRememberedForTheGame) {
  w.Touch(TouchPhase::Began, kInside);
  EXPECT_TRUE(w.ui.Events().PressStartedOverUi());
  EXPECT_EQ(w.ui.Events().PressedSelectable(), &button);
  // The flag is set by the press alone, so leaving the button does not change it; the lift ends
  // it.
  w.Touch(TouchPhase::Moved, kOutside);
  EXPECT_TRUE(w.ui.Events().PressStartedOverUi()) << "a drag that left the button";
  w.Touch(TouchPhase::Ended, kOutside);
  w.NoTouch();
  EXPECT_FALSE(w.ui.Events().PressStartedOverUi());
  w.Touch(TouchPhase::Began, kOutside);
  EXPECT_FALSE(w.ui.Events().PressStartedOverUi()) << "this drag steers the game";
}

TEST_F(EventTest, PressedLookFollowsThePointerAndDisabledButtonsDoNotClick) {
  const Color pressed{0.78f, 0.78f, 0.78f, 1};
  w.Touch(TouchPhase::Began, kInside);
  EXPECT_EQ(image.StateTint(), pressed);
  w.Touch(TouchPhase::Moved, kOutside);
  EXPECT_EQ(image.StateTint(), Color::White()) << "not pressed while the pointer is off it";
  // Coming back restores the pressed look because the button stays the press target while the
  // pointer is away.
  w.Touch(TouchPhase::Moved, kInside);
  EXPECT_EQ(image.StateTint(), pressed);
  w.Touch(TouchPhase::Ended, kInside);
  w.NoTouch();
  EXPECT_EQ(image.StateTint(), Color::White());
  // The lift over the button above was a real click, so its entries are dropped before the
  // disabled cases.
  clicks.clear();

  button.SetInteractable(false);
  w.Tap(kInside);
  EXPECT_EQ(image.StateTint(), (Color{0.78f, 0.78f, 0.78f, 0.5f}));
  // Made usable again so that the group alone is what stops the second tap.
  button.SetInteractable(true);
  rect.gameObject().AddComponent<CanvasGroup>().SetInteractable(false);
  w.Tap(kInside);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(EventTest, AListenerThatThrowsIsLoggedAndTheUiCarriesOn) {
  auto& sink =
      static_cast<MemoryLogSink&>(w.world.Log().AddSink(std::make_unique<MemoryLogSink>()));
  // Added last, so in each tap both recording listeners run before the throw: two taps give four
  // entries and two logged errors.
  button.OnClick().Add([] { throw std::runtime_error("shop closed"); });
  w.Tap(kInside);
  w.Tap(kInside);
  EXPECT_EQ(clicks.size(), 4u);
  ASSERT_EQ(sink.Lines().size(), 2u);
  EXPECT_EQ(sink.Lines()[0], "error: [Button.OnPointer] shop closed");
}

TEST(SliderTest, PressAndDragSetTheValueAndMoveTheFill) {
  testing::UiWorld w;
  RectTransform& track = w.Element("Volume", {0.5f, 0.5f}, {0, 0}, {800, 60});  // x 70..470
  track.gameObject().AddComponent<UiImage>();
  // With no size of its own, the fill spans exactly its anchors, so moving the right anchor sets
  // its width.
  RectTransform& fill = w.Element("Fill", {0, 0}, {0, 0}, {0, 0}, &track.transform());
  fill.SetAnchorMax({0, 1});
  Slider& slider = track.gameObject().AddComponent<Slider>();
  slider.SetFillRect(&fill);
  slider.SetRange(0, 10);
  slider.SetWholeNumbers(true);
  std::vector<float> changes;
  slider.OnValueChanged().Add([&](float v) { changes.push_back(v); });

  // The track is 400 pixels wide from x = 70, so (170 - 70) / 400 = 0.25, which is 2.5 in the
  // range 0 to 10.
  w.Touch(TouchPhase::Began, {170, 480});  // a quarter of the way
  w.Touch(TouchPhase::Moved, {600, 480});  // beyond the end
  // Lifting at the same place leaves the value at 10, so no third change is reported.
  w.Touch(TouchPhase::Ended, {600, 480});
  EXPECT_EQ(changes, (std::vector<float>{3, 10})) << "2.5 rounds to 3 with whole numbers";
  EXPECT_EQ(slider.Value(), 10);
  EXPECT_EQ(fill.AnchorMax(), (Vector2{1, 1}));
  slider.SetValue(5);
  EXPECT_EQ(fill.AnchorMax().x, 0.5f);
  // Half of the 400 pixels from the left edge: 70 + 200 = 270.
  EXPECT_NEAR(fill.ScreenRect().max.x, 270, 1e-3f);
}

}  // namespace
}  // namespace lump
