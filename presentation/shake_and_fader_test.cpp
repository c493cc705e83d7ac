/*
 * Runs shakes and fades on small JSON scenes in fixed steps of 0.125 s and checks pose, alpha and
 * callbacks after known step counts. The shake tests compare the target with the pose its scene
 * gave it, during the shake and after it ends. The fader tests collect callbacks in one list, so
 * its contents and order show which fades finished and which were cut off. Durations divide evenly
 * into steps, which lets the expected values be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "presentation/canvas_group_fader.h"
#include "presentation/fade_in_on_enable.h"
#include "presentation/object_shake.h"
#include "presentation/presentation_test_support.h"

namespace lump {
namespace {

using testing::Near;

class ShakeTest : public testing::PresentationTest {
 protected:
  void SetUp() override {
    LoadScene(R"({"name": "Balance", "position": [0, 5, 0], "children": [
      {"name": "Label", "position": [1, 2, 3], "rotation": [0, 30, 0]}],
      "components": [{"type": "ObjectShake", "_targetTransform": {"ref": "Balance/Label"}}]})");
  }
  ObjectShake& Shake() { return Get<ObjectShake>("Balance"); }
  Transform& Label() { return Find("Balance/Label").transform(); }
  // The origin here is the label's starting local pose, not the world origin. Rotation is compared
  // by angle, so a small rounding error passes.
  bool AtOrigin() {
    return Label().LocalPosition() == Vector3{1, 2, 3} &&
           Quaternion::Angle(Label().LocalRotation(), Quaternion::Euler(0, 30, 0)) < 1e-3f;
  }
  // Fixed steps until the shake ends, at most `limit`.
  int StepsWhileShaking(int limit = 1000) {
    // Counts steps after which the shake still runs. The step that ends it is left out, so a shake
    // ending on its 68th step gives 67. If it never ends, the limit stops the loop and the
    // caller's expected count fails.
    int n = 0;
    while (Shake().IsShaking() && n < limit) {
      Steps(1);
      if (Shake().IsShaking()) {
        // The small slack absorbs float rounding when the offset reaches the full 0.2.
        EXPECT_LE((Label().LocalPosition() - Vector3{1, 2, 3}).Magnitude(), 0.2f + 1e-5f);
        ++n;
      }
    }
    return n;
  }
};

TEST_F(ShakeTest, DefaultShakeLasts67StepsWithinItsIntensityThenRestores) {
  Shake().BeginShake();
  int moved = 0;
  for (int i = 0; i < 67; ++i) {
    Steps(1);
    moved += !AtOrigin();
  }
  EXPECT_EQ(moved, 67) << "every step of the shake moves the label";
  EXPECT_TRUE(Shake().IsShaking());
  // Step 68 both ends the shake and restores the label; no further step is needed before the pose
  // is checked.
  Steps(1);
  EXPECT_FALSE(Shake().IsShaking());
  EXPECT_TRUE(AtOrigin()) << "the label goes back where it stood";
  // Normalizing would change w if the restored quaternion had drifted from unit length.
  EXPECT_FLOAT_EQ(Label().LocalRotation().Normalized().w, Label().LocalRotation().w)
      << "a unit rotation";
}

TEST_F(ShakeTest, BeginDuringAShakeIsIgnoredStopRestoresAndAllowsAFreshStart) {
  Shake().BeginShake();
  Steps(30);
  Shake().BeginShake();
  EXPECT_EQ(StepsWhileShaking(), 37) << "67 in all: the second call did not restart it";
  Shake().BeginShake();
  Steps(10);
  Shake().StopShake();
  EXPECT_TRUE(AtOrigin());
  // One more step shows that a stopped shake does not move the label again.
  Steps(1);
  EXPECT_TRUE(AtOrigin());
  Shake().BeginShake();
  EXPECT_EQ(StepsWhileShaking(), 67) << "full intensity again";
}

TEST_F(ShakeTest, AUiElementShakesItsAnchoredPositionAndSettlesBack) {
  LoadScene(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Money", "components": [{"type": "RectTransform", "anchoredPosition": [40, -90]},
      {"type": "ObjectShake", "_targetTransform": {"ref": "Canvas/Money"},
       "_shakeIntensity": 12, "_shakeDecay": 1}]}]})");
  auto& rect = Get<RectTransform>("Canvas/Money");
  Get<ObjectShake>("Canvas/Money").BeginShake();
  float largest = 0;
  // Twelve steps match an intensity of 12 falling by a decay of 1. The two steps after the loop
  // leave room for the one that ends the shake and restores the position.
  for (int i = 0; i < 12; ++i) {
    Steps(1);
    largest = std::max(largest, (rect.AnchoredPosition() - Vector2{40, -90}).Magnitude());
  }
  EXPECT_GT(largest, 1) << "moves by canvas units";
  EXPECT_LE(largest, 12);
  Steps(2);
  EXPECT_EQ(rect.AnchoredPosition(), (Vector2{40, -90}));
}

class FaderTest : public testing::PresentationTest {
 protected:
  // The pop-up starts inactive and clear. With linear easing the 1 s fade-in takes 8 steps, adding
  // 0.125 alpha in each, and the 0.5 s fade-out takes 4.
  void SetUp() override {
    LoadScene(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Popup", "active": false, "components": [{"type": "CanvasGroup", "alpha": 0}]},
      {"name": "Fader", "components": [{"type": "CanvasGroupFader",
        "_canvasGroup": {"ref": "Canvas/Popup#CanvasGroup"}, "_fadeInDuration": 1,
        "_fadeOutDuration": 0.5, "_fadeInEase": "Linear", "_fadeOutEase": "Linear"}]}]})");
    Fader().OnFadeInCallback().Add([this] { calls.push_back("in"); });
    // Records the active flag at the moment of the call, which proves that the callback runs
    // before the pop-up is switched off.
    Fader().OnFadeOutCallback().Add([this] {
      calls.push_back(std::string("out, popup active ") + (Popup().ActiveSelf() ? "yes" : "no"));
    });
  }
  CanvasGroupFader& Fader() { return Get<CanvasGroupFader>("Canvas/Fader"); }
  GameObject& Popup() { return Find("Canvas/Popup"); }
  float Alpha() { return Get<CanvasGroup>("Canvas/Popup").Alpha(); }
  std::vector<std::string> calls;
};

TEST_F(FaderTest, FadesShowAndHideTheGroupAndCallBackWhenDone) {
  Fader().FadeIn();
  EXPECT_TRUE(Popup().ActiveSelf());
  Steps(4);
  EXPECT_FLOAT_EQ(Alpha(), 0.5f);
  Steps(4);
  EXPECT_EQ(Alpha(), 1);
  Fader().FadeOut();
  Steps(4);
  EXPECT_EQ(Alpha(), 0);
  EXPECT_FALSE(Popup().ActiveSelf());
  EXPECT_EQ(calls, (std::vector<std::string>{"in", "out, popup active yes"}));
}

TEST_F(FaderTest, AFadeOutKillsTheFadeInWhichNeverCallsBack) {
  Fader().FadeIn();
  Steps(2);
  ASSERT_FLOAT_EQ(Alpha(), 0.25f);
  Fader().FadeOut();
  // The fade-out spends its full 0.5 s on the remaining 0.25 alpha, so two of its four steps leave
  // half of that, 0.125.
  Steps(2);
  EXPECT_FLOAT_EQ(Alpha(), 0.125f) << "falls from where the fade-in stopped";
  Steps(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"out, popup active yes"}));
}

TEST_F(FaderTest, HideAndDisableKillTheFadeWithoutItsCallback) {
  Fader().Show();
  EXPECT_EQ(Alpha(), 1);
  Fader().FadeOut();
  Steps(1);
  Fader().Hide();
  EXPECT_FALSE(Popup().ActiveSelf()) << "at once";
  EXPECT_EQ(Alpha(), 0);
  Fader().FadeIn();
  Steps(2);
  Fader().SetEnabled(false);
  // The fade-in needed only six more steps, so an alpha still at 0.25 after ten means the fade is
  // dead, not merely slow.
  Steps(10);
  EXPECT_FLOAT_EQ(Alpha(), 0.25f);
  EXPECT_TRUE(calls.empty());
}

TEST_F(FaderTest, RoutineFadesWaitForTheirEndAndTakeOverFromARunningFade) {
  std::vector<std::string> log;
  Fader().FadeOut();  // a stored fade that would otherwise hide the pop-up mid-way
  // The lambda needs a name that outlives the routine: a coroutine lambda's captures live in the
  // closure object, not in the coroutine frame, and are read again after the wait.
  auto waitIn = [&]() -> Routine {
    co_await Fader().FadeInByCoroutine();
    log.push_back("faded in at " + std::to_string(Alpha()));
  };
  Fader().StartRoutine(waitIn());
  // Twelve steps cover the 8-step fade-in and run well past the 4 steps the earlier fade-out would
  // have needed to hide the pop-up.
  Steps(12);
  EXPECT_EQ(log, std::vector<std::string>{"faded in at 1.000000"});
  EXPECT_TRUE(Popup().ActiveSelf());
  EXPECT_EQ(calls, std::vector<std::string>{"in"});
}

TEST_F(FaderTest, APopUpFadesInEachTimeItIsSwitchedOn) {
  LoadScene(R"({"name": "Badge", "active": false, "components": [
    {"type": "CanvasGroup"},
    {"type": "CanvasGroupFader", "_canvasGroup": {"ref": "Badge#CanvasGroup"},
     "_fadeInDuration": 0.5, "_fadeInEase": "Linear"},
    {"type": "FadeInOnEnable", "_canvasGroup": {"ref": "Badge#CanvasGroup"},
     "_fader": {"ref": "Badge#CanvasGroupFader"}}]})");
  auto& group = Get<CanvasGroup>("Badge");
  for (int shown = 0; shown < 2; ++shown) {
    Find("Badge").SetActive(true);
    // Read before any step runs, so switching the object on must itself clear the alpha. In the
    // second round it had been left at 0.75, three steps into a four-step fade.
    EXPECT_EQ(group.Alpha(), 0);
    Steps(2);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    Steps(1);  // hidden part way: the next showing starts clear again
    Find("Badge").SetActive(false);
  }
}

}  // namespace
}  // namespace lump
