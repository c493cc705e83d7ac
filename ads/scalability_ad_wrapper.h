#pragma once
// Connects the game to the ad-mediation and attribution SDKs for the whole
// run: starts both from the key provider, shows the bottom banner once the
// mediation SDK is up, forwards every paid impression's revenue to
// attribution, sends the session-start event, an engagement event every
// `engagementEventInterval` seconds and level events on request, and can
// show an interstitial and wait for it to close. The hidden tap sequence of
// `hiddenCommand` opens the mediation debugger once the SDK is initialised.
//
// Created once per run by ScalabilityAdWrapperLauncher. Start-up runs on the
// first frame, or earlier when an operation needs it, and only once.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_keys.h"
#include "ads/hidden_command.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/sdk/ad_mediation_sdk.h"
#include "platform/sdk/attribution_sdk.h"

namespace lump {

class ScalabilityAdWrapper final : public Behaviour {
  LUMP_COMPONENT(ScalabilityAdWrapper)

 public:
  static constexpr const char* kRevenueSource = "applovin_max_sdk";
  static constexpr const char* kRevenueCurrency = "USD";
  static constexpr const char* kNoSdkKeyError = "No MaxSDK Key. Iniialization Skipped.";
  static constexpr const char* kInterstitialDisabledError =
      "ScalabiliryAdWrapper.CoShowInterstitial: enable 'showInterstitial' flag.";

  void Reflect(FieldVisitor& v) override {
    v("hiddenCommand", hiddenCommand);
    v("engagementEventInterval", engagementEventInterval);
    v("showInterstitial", showInterstitial);
  }

  void Start() override { EnsureStarted(); }
  void Update() override;
  void OnDestroy() override;

  // Sends an attribution event of `token` unless it is empty or absent.
  void SendAdjustEvent(const std::optional<std::string>& token);
  void OnLevelStart();
  // The level-end event and, when `justLooped`, then the level-loop event.
  void OnLevelEnd(bool justLooped = false);
  // Shows an interstitial if one is ready and ends once it has closed (or
  // failed to display); ends at once when none is ready. Fails with
  // std::logic_error when `showInterstitial` is off.
  Routine CoShowInterstitial();

  bool IsMaxSdkInitComplete() const { return maxSdkInitComplete; }
  bool IsBannerInitComplete() const { return bannerInitComplete; }
  bool IsPlayingInterstitial() const { return playingInterstitial; }

 private:
  void EnsureStarted();
  void StartMediation();
  void StartInterstitials();
  void ShowBannerWhenReady();
  void OnAdRevenuePaid(const AdInfo& info);
  void OnInterstitialClosed();
  std::string InterstitialAdUnit() const;
  std::string BannerAdUnit() const;

  Ref<HiddenCommand> hiddenCommand;
  float engagementEventInterval = 30;
  bool showInterstitial = false;
  bool bannerInitComplete = false;
  bool maxSdkInitComplete = false;
  std::shared_ptr<AdKeys> adKeys;
  float time = 0;
  bool playingInterstitial = false;
  bool startCalled = false;

  AdMediationSdk* mediation = nullptr;
  AttributionSdk* attribution = nullptr;
  std::vector<Subscription> subscriptions;
};

}  // namespace lump
