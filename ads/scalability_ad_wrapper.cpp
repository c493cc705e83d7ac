/*
 * Runs the ad and attribution SDKs from one start-up step, EnsureStarted, which finds the SDKs,
 * loads the keys and subscribes to the mediation callbacks. After that Update polls for the banner
 * and times engagement events, while the callbacks forward revenue and end the wait in
 * CoShowInterstitial. Either SDK may be absent, so each use is guarded by a null check. Public
 * operations call EnsureStarted first because they may come before the first frame.
 */
#include "ads/scalability_ad_wrapper.h"

#include <stdexcept>

#include "platform/core/world.h"

namespace lump {
namespace {

// The base AdKeys returns nullopt and AdKeysXXX returns an empty string for a value that is not
// set; both mean "off".
bool IsEmpty(const std::optional<std::string>& value) {
  return !value || value->empty();
}

}  // namespace

void ScalabilityAdWrapper::EnsureStarted() {
  if (startCalled) return;
  // Set before the work below, because SendAdjustEvent at the end calls back into EnsureStarted
  // and would otherwise recurse without end.
  startCalled = true;
  mediation = world().Find<AdMediationSdk>();
  attribution = world().Find<AttributionSdk>();
  if (!mediation || !attribution)
    world().Log().Warning("[ScalabilityAdWrapper] no SDK installed: ads and attribution are off");
  // The callback holds a Ref rather than a bare pointer, so a match after the wrapper is gone does
  // nothing.
  if (HiddenCommand* command = hiddenCommand.Get())
    command->onMatch = [self = Ref<ScalabilityAdWrapper>(this)] {
      if (self && self->maxSdkInitComplete && self->mediation)
        self->mediation->ShowMediationDebugger();
    };
  adKeys = AdKeys::Instantiate(world());
  StartMediation();
  if (showInterstitial && !InterstitialAdUnit().empty()) StartInterstitials();
  // With no banner ad unit there is nothing to wait for, so the banner step counts as done from
  // the start.
  if (IsEmpty(adKeys->MaxBannerAdUnitId())) bannerInitComplete = true;
  if (attribution)
    attribution->Start({adKeys->AdjustAppToken().value_or(""), AttributionEnvironment::Production});
  // Comes last: the event needs both the loaded keys and an attribution SDK that has been started.
  SendAdjustEvent(adKeys->AdjustSessionStartEventToken());
}

void ScalabilityAdWrapper::StartMediation() {
  const std::optional<std::string> sdkKey = adKeys->MaxSdkKey();
  if (IsEmpty(sdkKey)) {
    // True here means "nothing left to wait for", not "SDK running"; code that needs a live SDK
    // asks mediation->IsInitialized().
    maxSdkInitComplete = true;
    world().Log().Error(kNoSdkKeyError);
    return;
  }
  maxSdkInitComplete = false;
  if (!mediation) return;
  // Subscribed before InitializeSdk, so the callback is not missed however soon it comes.
  subscriptions.push_back(mediation->OnSdkInitialized().Subscribe(
      [this](const SdkConfiguration&) { maxSdkInitComplete = true; }));
  auto revenue = [this](const std::string&, const AdInfo& info) { OnAdRevenuePaid(info); };
  subscriptions.push_back(mediation->OnInterstitialAdRevenuePaid().Subscribe(revenue));
  subscriptions.push_back(mediation->OnRewardedAdRevenuePaid().Subscribe(revenue));
  subscriptions.push_back(mediation->OnBannerAdRevenuePaid().Subscribe(revenue));
  mediation->SetSdkKey(*sdkKey);
  mediation->InitializeSdk();
}

void ScalabilityAdWrapper::StartInterstitials() {
  if (!mediation) return;
  // A closed ad and one that failed to display end the same way; without the second handler a
  // failure would leave CoShowInterstitial waiting.
  subscriptions.push_back(mediation->OnInterstitialHidden().Subscribe(
      [this](const std::string&, const AdInfo&) { OnInterstitialClosed(); }));
  subscriptions.push_back(mediation->OnInterstitialAdFailedToDisplay().Subscribe(
      [this](const std::string&, const AdErrorInfo&, const AdInfo&) { OnInterstitialClosed(); }));
  mediation->LoadInterstitial(InterstitialAdUnit());
}

void ScalabilityAdWrapper::OnDestroy() {
  // The subscribed callbacks capture a bare this, so their subscriptions are dropped with the
  // wrapper.
  subscriptions.clear();
  if (HiddenCommand* command = hiddenCommand.Get()) command->onMatch = nullptr;
}

void ScalabilityAdWrapper::Update() {
  ShowBannerWhenReady();
  time += world().Time().DeltaTime();
  // With an interval of 0.75 and frames of 0.5, the second frame reaches 1.0, sends one event and
  // keeps 0.25.
  if (time >= engagementEventInterval) {
    SendAdjustEvent(adKeys->AdjustEngagementEventToken());
    time -= engagementEventInterval;  // one event a frame at most; the rest carries over
  }
}

void ScalabilityAdWrapper::ShowBannerWhenReady() {
  if (bannerInitComplete || !mediation || !mediation->IsInitialized()) return;
  const std::string banner = BannerAdUnit();
  if (banner.empty()) return;
  // Set before the calls, so later frames return at the top and the banner is created once.
  bannerInitComplete = true;
  mediation->CreateBanner(banner, BannerPosition::BottomCenter);
  mediation->SetBannerBackgroundColor(banner, {1, 1, 1, 0.8f});
  mediation->ShowBanner(banner);
}

void ScalabilityAdWrapper::SendAdjustEvent(const std::optional<std::string>& token) {
  EnsureStarted();
  if (IsEmpty(token) || !attribution) return;
  attribution->TrackEvent({*token});
}

void ScalabilityAdWrapper::OnLevelStart() {
  // Needed although SendAdjustEvent also starts up: adKeys is read for the argument before that
  // call begins, and is null until start-up.
  EnsureStarted();
  SendAdjustEvent(adKeys->AdjustLevelStartEventToken());
}

void ScalabilityAdWrapper::OnLevelEnd(bool justLooped) {
  EnsureStarted();
  SendAdjustEvent(adKeys->AdjustLevelEndEventToken());
  if (justLooped) SendAdjustEvent(adKeys->AdjustLevelLoopEventToken());
}

Routine ScalabilityAdWrapper::CoShowInterstitial() {
  EnsureStarted();
  if (!showInterstitial) throw std::logic_error(kInterstitialDisabledError);
  const std::string adUnit = InterstitialAdUnit();
  if (mediation && mediation->IsInitialized() && mediation->IsInterstitialReady(adUnit)) {
    // Set before ShowInterstitial, so that a callback arriving during the call can clear it; set
    // afterwards, it would stay true and the loop below would not end.
    playingInterstitial = true;
    mediation->ShowInterstitial(adUnit, "", "");
  }
  // The wrapper lives for the run, but a routine must not outlive what it reads.
  for (Ref<ScalabilityAdWrapper> self(this); self && self->playingInterstitial;)
    co_await NextFrame{};
}

void ScalabilityAdWrapper::OnAdRevenuePaid(const AdInfo& info) {
  if (!attribution) return;
  AttributionAdRevenue record;
  record.source = kRevenueSource;
  record.revenue = info.revenue;
  record.currency = kRevenueCurrency;
  record.adRevenueNetwork = info.networkName;
  record.adRevenueUnit = info.adUnitIdentifier;
  record.adRevenuePlacement = info.placement;
  attribution->TrackAdRevenue(record);
}

void ScalabilityAdWrapper::OnInterstitialClosed() {
  if (mediation) mediation->LoadInterstitial(InterstitialAdUnit());
  playingInterstitial = false;
}

std::string ScalabilityAdWrapper::InterstitialAdUnit() const {
  return adKeys ? adKeys->MaxInterstitialAdUnitId().value_or("") : "";
}

std::string ScalabilityAdWrapper::BannerAdUnit() const {
  return adKeys ? adKeys->MaxBannerAdUnitId().value_or("") : "";
}

}  // namespace lump
