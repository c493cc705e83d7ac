/*
 * Drives the local SDKs through a World with scripted touches and 0.02 s frames, then checks the
 * callbacks, the banner's rectangle, the UI cover and the JSON lines on disk. Open installs input,
 * UI and SDKs in that order; a test then alternates SDK calls with frames, because the callbacks
 * it waits for are raised while frames run. Delays are in game time, so no test waits for a real
 * clock. The test of how an interstitial closes builds a separate world for each case instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/test_folder.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_pointer_source.h"
#include "platform/sdk/local_ad_mediation_sdk.h"
#include "platform/sdk/local_attribution_sdk.h"
#include "platform/sdk/local_sdks.h"
#include "platform/sdk/sdk_call_log.h"
#include "platform/ui/ui_system.h"

namespace lump {
namespace {

// Holds one world and its record folder for each test. The two SDK pointers are null until Open,
// then point at objects the world owns.
class LocalSdksTest : public ::testing::Test {
 protected:
  // Call it after placing any file the record should find: the log opens sdk-calls.jsonl during
  // this call. The taps must be complete by now too, since they are handed over with the pointer
  // source.
  void Open(std::vector<ScriptedTouchEvent> taps = {}) {
    world.Install(std::make_unique<InputSystem>(
        world, std::make_unique<ScriptedPointerSource>(std::move(taps)), 540, 960));
    world.Install(std::make_unique<UiSystem>(world));
    InstallLocalSdks(world, folder.File("data"));
    // The cast holds because InstallLocalSdks registers this very type under AdMediationSdk; tests
    // need it for BannerRect and IsShowingDebugger.
    mediation = static_cast<LocalAdMediationSdk*>(world.Find<AdMediationSdk>());
    attribution = world.Find<AttributionSdk>();
  }
  // Runs whole frames, so it can pass the target by part of one: from time 0, RunFor(0.05) takes
  // three frames and ends at about 0.06.
  void RunFor(double seconds) {
    const double until = world.Time().GameTime() + seconds;
    while (world.Time().GameTime() < until - 1e-9) world.Frame(0.02f);
  }
  // Reads the file while the log still has it open, which works because Record writes each line
  // before it returns. A line that is not valid JSON makes parse throw, which fails the test.
  std::vector<nlohmann::json> Lines() const {
    std::vector<nlohmann::json> lines;
    std::istringstream in(folder.Read("data/sdk-calls.jsonl"));
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  // Ready to show an interstitial of unit "inter".
  void ReadyInterstitial() {
    mediation->InitializeSdk();
    mediation->LoadInterstitial("inter");
    RunFor(LocalAdMediationSdk::kInitDelay + LocalAdMediationSdk::kInterstitialLoadTime + 0.1);
    ASSERT_TRUE(mediation->IsInterstitialReady("inter"));
  }

  // Declared before the world so that it is destroyed after it: the log closes its file first.
  testing::TestFolder folder;
  World world;
  LocalAdMediationSdk* mediation = nullptr;
  AttributionSdk* attribution = nullptr;
};

TEST(MaskedKeyTest, ShowsAtMostTheFirstFourCharacters) {
  // The cases lie on both sides of the point where half the length reaches the cap of four: 6 / 2
  // shows three characters, 8 / 2 shows four, and 16 still shows four. For "a", 1 / 2 is 0, so no
  // character shows.
  const std::pair<std::string, std::string> cases[] = {{"", ""},
                                                       {"abcdefgh", "abcd***"},
                                                       {"abcdefghijklmnop", "abcd***"},
                                                       {"abcdef", "abc***"},
                                                       {"ab", "a***"},
                                                       {"a", "***"}};
  for (const auto& [key, masked] : cases) EXPECT_EQ(MaskedKey(key), masked) << key;
}

TEST_F(LocalSdksTest, EveryCallAndCallbackIsOneLineWithTheGameTime) {
  Open();
  // Moves the clock off zero, so that a timestamp left at 0 would fail the check on t below.
  RunFor(0.1);
  mediation->SetSdkKey("SECRETKEY0123456789");
  mediation->InitializeSdk();
  attribution->Start({"apptoken0001", AttributionEnvironment::Production});
  attribution->TrackEvent({"token00001"});
  RunFor(LocalAdMediationSdk::kInitDelay + 0.05);
  const std::vector<nlohmann::json> lines = Lines();
  // Four calls and one callback. This must be an ASSERT, because the loop below uses the line
  // index to read `expected`.
  ASSERT_EQ(lines.size(), 5u);
  const nlohmann::json expected[] = {
      {{"sdk", "mediation"}, {"call", "setSdkKey"}, {"args", {{"sdkKey", "SECR***"}}}},
      {{"sdk", "mediation"}, {"call", "initializeSdk"}, {"args", nlohmann::json::object()}},
      {{"sdk", "attribution"},
       {"call", "start"},
       {"args", {{"appToken", "appt***"}, {"environment", "production"}}}},
      {{"sdk", "attribution"},
       {"call", "trackEvent"},
       {"args", {{"eventToken", "toke***"}, {"beforeStart", false}}}},
      {{"sdk", "mediation"},
       {"callback", "onSdkInitialized"},
       {"args", {{"isSuccessfullyInitialized", true}}}},
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    // The time depends on frame rounding, so it is taken out and compared with a tolerance, while
    // the rest must match exactly. The callback, at index 4, is due at about 0.7 s.
    nlohmann::json line = lines[i];
    const double t = line["t"];
    line.erase("t");
    EXPECT_EQ(line, expected[i]) << i;
    EXPECT_NEAR(t, i < 4 ? 0.1 : 0.1 + LocalAdMediationSdk::kInitDelay, 0.05)
        << i;  // a frame or two
  }
  EXPECT_TRUE(mediation->IsInitialized());
}

TEST_F(LocalSdksTest, AnUnwritableRecordIsAWarningNotAFailure) {
  // A plain file at the folder's path makes both creating the folder and opening the record fail,
  // whatever rights the test runs with.
  folder.Write("data", "a file where the folder should be");
  // Added before Open, because the warning comes from the log's constructor. The world owns the
  // sink.
  MemoryLogSink& log =
      static_cast<MemoryLogSink&>(world.Log().AddSink(std::make_unique<MemoryLogSink>()));
  Open();
  mediation->ShowMediationDebugger();
  EXPECT_TRUE(log.Contains("sdk-calls.jsonl")) << "the warning names the file";
  EXPECT_TRUE(mediation->IsShowingDebugger());
}

TEST_F(LocalSdksTest, AnOversizedRecordIsKeptAsideAndANewOneBegins) {
  // One byte over is enough: the constructor sets a file aside only when its size is greater than
  // kMaxFileBytes.
  const std::string old(SdkCallLog::kMaxFileBytes + 1, 'x');
  // Already in place, so that the test also covers replacing an earlier .1 file.
  folder.Write("data/sdk-calls.jsonl.1", "an older record");
  folder.Write("data/sdk-calls.jsonl", old);
  Open();
  mediation->InitializeSdk();
  EXPECT_EQ(folder.Read("data/sdk-calls.jsonl.1"), old);
  // No frame has run, so the new file holds the initializeSdk call and not yet its callback.
  EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(LocalSdksTest, InitialisationCompletesOnceAfterItsDelay) {
  Open();
  int raised = 0;
  mediation->OnSdkInitialized().Add([&](const SdkConfiguration& c) {
    EXPECT_TRUE(c.isSuccessfullyInitialized);
    ++raised;
  });
  mediation->InitializeSdk();
  // Rounded up to whole frames this ends at about 0.56 s, short of the 0.6 s delay, so the second
  // InitializeSdk comes while the first is pending.
  RunFor(LocalAdMediationSdk::kInitDelay - 0.05);
  EXPECT_FALSE(mediation->IsInitialized());
  mediation->InitializeSdk();  // a second call does not restart or repeat it
  RunFor(1);
  EXPECT_TRUE(mediation->IsInitialized());
  EXPECT_EQ(raised, 1);
}

TEST_F(LocalSdksTest, AnInterstitialNotReadyFailsToDisplay) {
  Open();
  std::string failedUnit;
  mediation->OnInterstitialAdFailedToDisplay().Add(
      [&](const std::string& unit, const AdErrorInfo& e, const AdInfo&) {
        failedUnit = unit;
        EXPECT_FALSE(e.message.empty());
      });
  // Nothing was initialised or loaded, so the unit cannot be ready.
  mediation->ShowInterstitial("inter", "", "");
  EXPECT_TRUE(failedUnit.empty()) << "callbacks come at the start of a frame";
  world.Frame(0.02f);
  EXPECT_EQ(failedUnit, "inter");
  EXPECT_FALSE(mediation->IsShowingInterstitial());
}

TEST_F(LocalSdksTest, AnInterstitialClosesOnALaterTapOrByItself) {
  struct Case {
    const char* name;
    std::vector<double> tapTimes;  // after showing
    double closedBy;
  };
  // The taps are scripted in absolute time before the world runs, so the moment of showing must be
  // known here: (0.6 + 1.5 + 0.1) / 0.02 is about 110 frames, or 2.2 s, which leaves some 0.1 s
  // after the ad becomes ready.
  const double shownAt = 0.02 * std::ceil((LocalAdMediationSdk::kInitDelay +
                                           LocalAdMediationSdk::kInterstitialLoadTime + 0.1) /
                                          0.02);
  const Case cases[] = {
      {"tap", {1.0}, 1.0},
      {"no tap", {}, LocalAdMediationSdk::kInterstitialDuration},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TestFolder caseFolder;
    // A new world for each case, because shownAt counts from a clock at zero and each case has its
    // own tap script.
    World w;
    std::vector<ScriptedTouchEvent> taps;
    for (double t : c.tapTimes) {
      taps.push_back({shownAt + t, TouchPhase::Began, {270, 480}});
      taps.push_back({shownAt + t + 0.05, TouchPhase::Ended, {270, 480}});
    }
    w.Install(std::make_unique<InputSystem>(
        w, std::make_unique<ScriptedPointerSource>(std::move(taps)), 540, 960));
    UiSystem& ui = w.Install(std::make_unique<UiSystem>(w));
    InstallLocalSdks(w, caseFolder.File("data"));
    auto& sdk = static_cast<LocalAdMediationSdk&>(*w.Find<AdMediationSdk>());
    int revenue = 0;
    double hiddenAt = -1;
    sdk.OnInterstitialAdRevenuePaid().Add([&](const std::string&, const AdInfo& info) {
      EXPECT_EQ(info.adFormat, "INTER");
      EXPECT_FALSE(info.networkName.empty());
      ++revenue;
    });
    sdk.OnInterstitialHidden().Add(
        [&](const std::string&, const AdInfo&) { hiddenAt = w.Time().GameTime(); });
    sdk.InitializeSdk();
    sdk.LoadInterstitial("inter");
    while (w.Time().GameTime() < shownAt - 1e-9) w.Frame(0.02f);
    ASSERT_TRUE(sdk.IsInterstitialReady("inter"));
    sdk.ShowInterstitial("inter", "", "");
    EXPECT_FALSE(sdk.IsInterstitialReady("inter")) << "shown once";
    // Checked before another frame runs: the cover must be up as soon as ShowInterstitial returns.
    EXPECT_TRUE(ui.IsCoveredByOverlay());
    while (w.Time().GameTime() < shownAt + 6 - 1e-9) w.Frame(0.02f);
    // Six seconds have passed, beyond the 5 s limit even in the tap case, so a second payment
    // would be counted here and a second hiding would move hiddenAt.
    EXPECT_EQ(revenue, 1);
    EXPECT_NEAR(hiddenAt, shownAt + c.closedBy, 0.05);
    EXPECT_FALSE(ui.IsCoveredByOverlay());
  }
}

TEST_F(LocalSdksTest, TheBannerSitsInTheSafeAreaAtItsPosition) {
  Open();
  // On the 540 by 960 screen these insets leave x from 10 to 520 and y from 30 to 910, so the
  // banner is 510 wide.
  world.Ui().SetSafeArea({10, 30, 20, 50});
  EXPECT_FALSE(mediation->BannerRect());
  mediation->CreateBanner("banner", BannerPosition::BottomCenter);
  EXPECT_FALSE(mediation->BannerRect()) << "created, not shown";
  mediation->ShowBanner("banner");
  Rect r = *mediation->BannerRect();
  EXPECT_EQ(r.min, (Vector2{10, 30}));
  EXPECT_EQ(r.max.x, 520);
  EXPECT_EQ(r.Size().y, mediation->BannerHeight());
  // 510 * 50 / 360 is about 70.8; the tolerance of 1 leaves room for rounding to a whole pixel.
  EXPECT_NEAR(r.Size().y, 510 * 50 / 360.0f, 1);
  world.Frame(0.02f);
  EXPECT_EQ(world.Ui().BannerHeight(), r.Size().y) << "the UI keeps room for it";
  EXPECT_TRUE(world.Ui().IsPointerOverUi(r.Center())) << "a tap on the ad is not the game's";
  EXPECT_FALSE(world.Ui().IsPointerOverUi({r.Center().x, r.max.y + 1}));
  // Creating the same unit again moves the banner and leaves it shown, without another ShowBanner.
  mediation->CreateBanner("banner", BannerPosition::TopCenter);
  r = *mediation->BannerRect();
  EXPECT_EQ(r.max, (Vector2{520, 910}));
  world.Frame(0.02f);
  EXPECT_EQ(world.Ui().BannerHeight(), 0) << "no room at the bottom for a banner at the top";
}

}  // namespace
}  // namespace lump
