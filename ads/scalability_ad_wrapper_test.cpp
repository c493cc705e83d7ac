/*
 * Drives the wrapper through whole frames against the local SDKs and checks what they recorded in
 * the call log. Each test builds an AdsTestWorld from a key file, places a launcher or the wrapper
 * itself, steps game time and then reads calls, callbacks and log lines back. Game time is
 * advanced by the test, so waits are given in terms of the local SDK's own delays. Tokens and keys
 * are compared in their masked form, such as "sess***".
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ads/ad_keys_xxx.h"
#include "ads/ads_test_world.h"
#include "platform/sdk/sdk_call_log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"

namespace lump {
namespace {

using nlohmann::ordered_json;
using testing::AdsTestWorld;
using testing::ShippedKeys;
using testing::TestKeys;

constexpr const char* kMissingProvider = "AdKeys の派生クラスが見当たりません。";
// A moment just past the local SDK's start-up delay; the extra 0.1 seconds leaves room for the
// frame that delivers the callback.
const double kInitialised = LocalAdMediationSdk::kInitDelay + 0.1;

ordered_json WithoutSdkKey(ordered_json keys) {
  keys["MaxSdkKey"] = "";
  return keys;
}

TEST(ScalabilityAdWrapperTest, StartUpWithAndWithoutAnSdkKey) {
  struct Case {
    const char* name;
    ordered_json keys;
    bool mediationStarts;
    std::vector<std::string> events;  // after start-up, masked
  };
  // A null key set makes AdsTestWorld write no key file, which leads to the plain AdKeys. The case
  // without an SDK key still has a provider, so it logs the missing key but not the missing
  // provider.
  const Case cases[] = {
      {"shipped keys", ShippedKeys(), true, {}},
      {"no SDK key", WithoutSdkKey(ShippedKeys()), false, {}},
      {"all keys", TestKeys(), true, {"sess***"}},
      {"no key file", nullptr, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsTestWorld t(c.keys);
    t.Launch();
    t.RunFor(1);
    ScalabilityAdWrapper* wrapper = t.Wrapper();
    ASSERT_NE(wrapper, nullptr);
    // Holds in every case: without a key, start-up marks the step complete at once, and with one
    // the callback does so within the second.
    EXPECT_TRUE(wrapper->IsMaxSdkInitComplete());
    EXPECT_EQ(t.LogSink().Contains(ScalabilityAdWrapper::kNoSdkKeyError), !c.mediationStarts);
    EXPECT_EQ(t.LogSink().Contains(kMissingProvider), c.keys.is_null());
    EXPECT_EQ(t.Named("initializeSdk").size(), c.mediationStarts ? 1u : 0u);
    EXPECT_EQ(t.Named("onSdkInitialized").size(), c.mediationStarts ? 1u : 0u);
    const auto start = t.Named("start");
    ASSERT_EQ(start.size(), 1u) << "attribution starts whatever the SDK key";
    EXPECT_EQ(start[0]["args"]["environment"], "production");
    EXPECT_EQ(t.TrackedEvents(), c.events);
    // Secrets appear masked: never in full in the record or the log.
    const std::string key = c.keys.is_null() ? "" : c.keys["MaxSdkKey"].get<std::string>();
    const std::string token = c.keys.is_null() ? "" : c.keys["AdjustAppToken"].get<std::string>();
    if (!key.empty()) {
      // The mask keeps the first four characters and replaces the rest, whatever its length, with
      // "***".
      EXPECT_EQ(t.Named("setSdkKey")[0]["args"]["sdkKey"], key.substr(0, 4) + "***");
      EXPECT_EQ(t.RecordText().find(key), std::string::npos);
      // The log is searched for the first eight characters rather than the whole key, so a
      // shortened quote of the key is caught as well.
      for (const std::string& line : t.LogSink().Lines())
        EXPECT_EQ(line.find(key.substr(0, 8)), std::string::npos) << line;
    }
    EXPECT_EQ(start[0]["args"]["appToken"], MaskedKey(token));
  }
}

TEST(ScalabilityAdWrapperTest, KeyFileThatCannotBeReadIsNamedAndTurnsAdsOff) {
  const std::string secret = "SECRETKEY-0123456789";
  ordered_json wrongType = ShippedKeys();
  // Valid JSON with a number where the provider reads a string, so the fault lies in the field and
  // not in the syntax.
  wrongType["MaxSdkKey"] = 86;
  const std::pair<const char*, std::string> cases[] = {
      {"a key of the wrong type", wrongType.dump()},
      {"a key with a raw control character",
       R"({"type": "AdKeysXXX", "MaxSdkKey": ")" + secret + "\x01" + R"("})"},
      {"an unquoted token", R"({"type": "AdKeysXXX", "AdjustAppToken": )" + secret + "}"},
  };
  for (const auto& [name, file] : cases) {
    SCOPED_TRACE(name);
    // Started without a key file, because the text written next need not be valid JSON and could
    // not pass through the constructor's json argument.
    AdsTestWorld t(nullptr);
    t.Write("data/AdKeys.json", file);
    t.Launch();
    t.Step();
    EXPECT_TRUE(t.LogSink().Contains("data/AdKeys.json")) << "the error names the file";
    EXPECT_TRUE(t.LogSink().Contains(kMissingProvider));
    // The load error leaves the plain AdKeys in place, whose absent SDK key stops StartMediation
    // before SetSdkKey.
    EXPECT_TRUE(t.Named("setSdkKey").empty());
    for (const std::string& line : t.LogSink().Lines())
      EXPECT_EQ(line.find(secret.substr(0, 8)), std::string::npos) << line;
  }
}

TEST(ScalabilityAdWrapperTest, BannerOnlyWithItsAdUnitAndOnceTheSdkIsInitialised) {
  {
    AdsTestWorld t(ShippedKeys());
    t.Launch();
    t.Step();
    // One frame is enough, since start-up sets the flag itself when the ad unit is empty, long
    // before the SDK is up.
    EXPECT_TRUE(t.Wrapper()->IsBannerInitComplete()) << "no banner ad unit: nothing to wait for";
    t.RunFor(2);
    EXPECT_TRUE(t.Named("createBanner").empty());
    EXPECT_EQ(t.Mediation().BannerHeight(), 0);
  }
  AdsTestWorld t(TestKeys());
  t.Launch();
  // Stops 0.1 seconds short of the SDK's start-up delay, so the banner must still be pending.
  t.RunFor(LocalAdMediationSdk::kInitDelay - 0.1);
  EXPECT_FALSE(t.Wrapper()->IsBannerInitComplete());
  EXPECT_TRUE(t.Named("createBanner").empty());
  t.RunFor(1);
  ASSERT_EQ(t.Named("createBanner").size(), 1u);
  EXPECT_EQ(t.Named("createBanner")[0]["args"]["position"], "BottomCenter");
  EXPECT_EQ(t.Named("setBannerBackgroundColor")[0]["args"]["color"], "RGBA(1, 1, 1, 0.8)");
  EXPECT_EQ(t.Named("showBanner").size(), 1u);
  // Further frames would create more banners if Update did not stop at the completed flag.
  t.RunFor(2);
  EXPECT_EQ(t.Named("createBanner").size(), 1u) << "the banner is made once";

  // At the bottom centre of the safe area; a SafeArea panel ends above it.
  t.world().Ui().SetSafeArea({0, 40, 0, 0});
  GameObject& canvas = t.world().CreateGameObject("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& panel = t.world().CreateGameObject("Panel", &canvas.transform());
  RectTransform& rect = panel.AddComponent<RectTransform>();
  panel.AddComponent<SafeArea>();
  // One frame lets the layout take in the new safe area and the panel before the rectangles are
  // read.
  t.Step();
  const Rect banner = *t.Mediation().BannerRect();
  // The banner rests on the safe area's bottom inset of 40, and its centre lies at half of 540,
  // which is 270.
  EXPECT_EQ(banner.min.y, 40);
  EXPECT_EQ(banner.Center().x, AdsTestWorld::kScreenWidth / 2.0f);
  EXPECT_GT(banner.Size().y, 0);
  EXPECT_EQ(t.world().Ui().BannerHeight(), banner.Size().y);
  // The panel's lower edge meets the banner's upper edge, so the two neither overlap nor leave a
  // gap.
  EXPECT_FLOAT_EQ(rect.ScreenRect().min.y, banner.max.y);
}

TEST(ScalabilityAdWrapperTest, OneEngagementEventPerIntervalAndAtMostOnePerFrame) {
  struct Case {
    float interval, frameTime;
    int frames;
    std::vector<int> eventFrames;  // 1-based frames that send one
  };
  // For 0.75 with frames of 0.5 the timer reads 0.5, 1.0 (send, 0.25 left), 0.75 (send, 0 left),
  // then repeats: frames 2, 3, 5 and 6. For 0.1 with frames of 0.25 each frame sends one and
  // leaves a growing remainder: 0.15, 0.30, 0.45, 0.60.
  const Case cases[] = {
      {30, 0.5f, 180, {60, 120, 180}},
      {0.1f, 0.25f, 4, {1, 2, 3, 4}},  // behind from the start, and never more than one a frame
      {0.75f, 0.5f, 6, {2, 3, 5, 6}},  // the remainder carries over
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interval);
    AdsTestWorld t(TestKeys(), false, c.interval);
    t.Launch();
    std::vector<int> sent;
    for (int frame = 1; frame <= c.frames; ++frame) {
      // Comparing the record before and after a single step ties each new event to its frame.
      // Frame 1 also records the session-start event, which the token check leaves out.
      const size_t before = t.TrackedEvents().size();
      t.Step(1, c.frameTime);
      const auto events = t.TrackedEvents();
      for (size_t i = before; i < events.size(); ++i)
        if (events[i] == "enga***") sent.push_back(frame);
    }
    EXPECT_EQ(sent, c.eventFrames);
  }
}

TEST(ScalabilityAdWrapperTest, RevenueIsForwardedWithItsSourceAndCurrency) {
  AdsTestWorld t(TestKeys(), true);
  t.Launch();
  // Waits for start-up and then for the interstitial to load; any earlier, CoShowInterstitial
  // would find none ready and show nothing.
  t.RunFor(kInitialised + LocalAdMediationSdk::kInterstitialLoadTime);
  t.Wrapper()->StartRoutine(t.Wrapper()->CoShowInterstitial());
  t.Step(2);
  const auto paid = t.Named("onAdRevenuePaid");
  const auto tracked = t.Named("trackAdRevenue");
  ASSERT_EQ(paid.size(), 2u) << "the banner and the interstitial";
  ASSERT_EQ(tracked.size(), paid.size());
  // Entries can be paired by index because the wrapper forwards each payment from inside its
  // callback, which keeps both lists in the same order.
  for (size_t i = 0; i < paid.size(); ++i) {
    SCOPED_TRACE(paid[i]["args"]["adFormat"].get<std::string>());
    const auto& ad = paid[i]["args"];
    const auto& record = tracked[i]["args"];
    EXPECT_EQ(record["source"], "applovin_max_sdk");
    EXPECT_EQ(record["currency"], "USD");
    EXPECT_EQ(record["revenue"], ad["revenue"]);
    EXPECT_GT(ad["revenue"].get<double>(), 0);
    EXPECT_LT(ad["revenue"].get<double>(), 0.1);
    EXPECT_EQ(record["adRevenueNetwork"], ad["networkName"]);
    EXPECT_EQ(record["adRevenueUnit"], ad["adUnitIdentifier"]);
    EXPECT_EQ(record["adRevenuePlacement"], ad["placement"]);
  }
}

// The template's pass word is 7931: top left, top right, bottom right, bottom left.
std::vector<ScriptedTouchEvent> PassWordTaps(double from) {
  // On the 540 x 960 screen (90, 800) is column 0, row 2, which gives 1 + 2 * 3 + 0 = 7; the other
  // points give 9, 3 and 1.
  const Vector2 cells[] = {{90, 800}, {450, 800}, {450, 160}, {90, 160}};
  std::vector<ScriptedTouchEvent> taps;
  for (const Vector2& p : cells) {
    taps.push_back({from, TouchPhase::Began, p});
    // The release between taps matters: HiddenCommand counts a press only after the pointer has
    // been up.
    taps.push_back({from + 0.05, TouchPhase::Ended, p});
    from += 0.1;
  }
  return taps;
}

TEST(ScalabilityAdWrapperTest, HiddenTapsOpenTheDebuggerOnlyAfterInitialisation) {
  std::vector<ScriptedTouchEvent> taps = PassWordTaps(0.05);  // before the SDK is up
  // The second run begins 0.5 seconds after the first check and makes its last press 0.3 seconds
  // later, inside the final one-second run.
  for (const ScriptedTouchEvent& e : PassWordTaps(kInitialised + 0.5)) taps.push_back(e);
  AdsTestWorld t(TestKeys());
  // Open comes before Launch, which would otherwise open a world with no taps.
  t.Open(taps);
  t.Launch();
  t.RunFor(kInitialised);
  // The first run spells the pass word too, but the callback does nothing until the SDK has
  // reported that it is initialised.
  EXPECT_TRUE(t.Named("showMediationDebugger").empty());
  EXPECT_FALSE(t.Mediation().IsShowingDebugger());
  t.RunFor(1);
  // The window still holds 7931 from the first run. The second moves it through 9317, 3179 and
  // 1793 back to 7931, so it matches once.
  EXPECT_EQ(t.Named("showMediationDebugger").size(), 1u);
  EXPECT_TRUE(t.Mediation().IsShowingDebugger());
}

TEST(ScalabilityAdWrapperTest, CoShowInterstitial) {
  // Off: fails with its message, and the caller's routine ends with it.
  {
    AdsTestWorld t(TestKeys(), false);
    t.Launch();
    t.Step();
    std::string error;
    // The lambda is kept in a variable because a coroutine reaches its captures through the lambda
    // object, which must outlive it.
    auto caller = [&]() -> Routine {
      try {
        co_await t.Wrapper()->CoShowInterstitial();
      } catch (const std::logic_error& e) {
        error = e.what();
      }
    };
    t.Wrapper()->StartRoutine(caller());
    // No frame is stepped in between: the routine runs at once up to its first wait, and the
    // exception comes before any.
    EXPECT_EQ(error, ScalabilityAdWrapper::kInterstitialDisabledError);
  }
  struct Case {
    const char* name;
    ordered_json keys;
    double waitFirst;
    bool shows;
  };
  // The first two cases fail the readiness check for different reasons: an empty ad unit however
  // long the wait, and an SDK that is still starting.
  const Case cases[] = {
      {"shipped keys: no ad unit", ShippedKeys(), 3, false},
      {"SDK not initialised yet", TestKeys(), 0.1, false},
      {"ready", TestKeys(), kInitialised + LocalAdMediationSdk::kInterstitialLoadTime, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsTestWorld t(c.keys, true);
    t.Launch();
    t.RunFor(c.waitFirst);
    bool ended = false;
    auto caller = [&]() -> Routine {
      co_await t.Wrapper()->CoShowInterstitial();
      ended = true;
    };
    t.Wrapper()->StartRoutine(caller());
    // With nothing ready the routine never suspends, so it has already ended when StartRoutine
    // returns.
    EXPECT_EQ(ended, !c.shows);
    if (!c.shows) continue;
    EXPECT_TRUE(t.Wrapper()->IsPlayingInterstitial());
    // Looks 0.5 seconds before the interstitial is due to close, then the next run goes 0.5
    // seconds past it.
    t.RunFor(LocalAdMediationSdk::kInterstitialDuration - 0.5);
    EXPECT_FALSE(ended) << "waits while the interstitial is on screen";
    t.RunFor(1);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(t.Wrapper()->IsPlayingInterstitial());
    EXPECT_EQ(t.Named("onInterstitialHidden").size(), 1u);
    // One load comes from start-up and the other from the handler that runs when the ad closes.
    EXPECT_EQ(t.Named("loadInterstitial").size(), 2u) << "the next one is loaded";
  }
}

TEST(ScalabilityAdWrapperTest, LevelEventsStartUpOnceAndLoopAfterEnd) {
  AdsTestWorld t(TestKeys());
  t.Open();
  // The wrapper is instantiated directly, since a launcher would not create it until the first
  // frame, too late for the early call below.
  GameObject& go = t.world().Instantiate(
      t.world().Assets().LoadTemplate(ScalabilityAdWrapperLauncher::kWrapperPath));
  ScalabilityAdWrapper& wrapper = *go.GetComponent<ScalabilityAdWrapper>();
  // This call has to start everything itself, so the session-start event is recorded ahead of the
  // level-start event. The Start that follows in Step finds the work done, which keeps the "start"
  // count at 1.
  wrapper.OnLevelStart();  // before its first frame
  t.Step();
  wrapper.OnLevelEnd();
  wrapper.OnLevelEnd(true);
  EXPECT_EQ(t.Named("start").size(), 1u);
  EXPECT_EQ(t.TrackedEvents(),
            (std::vector<std::string>{"sess***", "lsta***", "lend***", "lend***", "loop***"}));
}

TEST(ScalabilityAdWrapperTest, OneWrapperPerRunWhateverTheLaunchers) {
  AdsTestWorld t(ShippedKeys());
  t.Write(
      "scenes/Next.json",
      R"({"objects": [{"name": "L", "components": [{"type": "ScalabilityAdWrapperLauncher"}]}]})");
  t.Launch();
  t.Step();
  ScalabilityAdWrapper* first = t.Wrapper();
  ASSERT_NE(first, nullptr);
  for (int load = 0; load < 2; ++load) {  // later scenes bring their own launchers
    // Each load brings a new launcher, which finds the wrapper still there and creates nothing.
    t.world().Assets().LoadScene("scenes/Next");
    t.Step(3);
  }
  int wrappers = 0;
  // Walks all the objects because FindObjectOfType returns a single wrapper and could not reveal a
  // second one.
  for (int i = 0; i < t.world().GameObjectCount(); ++i)
    if (GameObject& go = t.world().GameObjectAt(i);
        go.ActiveInHierarchy() && go.GetComponent<ScalabilityAdWrapper>())
      ++wrappers;
  EXPECT_EQ(wrappers, 1);
  // The same pointer and a single attribution start show that the first wrapper was kept, not
  // replaced by a new one.
  EXPECT_EQ(t.Wrapper(), first);
  EXPECT_EQ(t.Named("start").size(), 1u);
}

}  // namespace
}  // namespace lump
