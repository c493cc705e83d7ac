#pragma once
// The ad-mediation SDK as the game talks to it: start-up with an SDK key,
// interstitials, one bottom banner, paid-revenue reports and the mediation
// debugger. The real service is out of reach here; LocalAdMediationSdk keeps
// the same contract on the game's clock.
//
// The SDK takes part in the frame (it is a Subsystem): every callback is
// raised on the main thread at the start of a frame, before any fixed step.

#include <string>

#include "platform/core/color.h"
#include "platform/core/event.h"
#include "platform/core/subsystem.h"

namespace lump {

struct SdkConfiguration {
  bool isSuccessfullyInitialized = false;
};

// What a paid impression reports. Revenue is in US dollars.
struct AdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;  // "INTER", "REWARDED", "BANNER"
  std::string networkName;
  std::string placement;
  double revenue = 0;
};

struct AdErrorInfo {
  int code = 0;
  std::string message;
};

enum class BannerPosition { TopCenter, BottomCenter };

class AdMediationSdk : public Subsystem {
 public:
  virtual void SetSdkKey(const std::string& sdkKey) = 0;
  // Completes later through OnSdkInitialized.
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;

  virtual void LoadInterstitial(const std::string& adUnit) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnit) const = 0;
  virtual void ShowInterstitial(const std::string& adUnit, const std::string& placement = "",
                                const std::string& customData = "") = 0;

  virtual void CreateBanner(const std::string& adUnit, BannerPosition position) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnit, Color color) = 0;
  virtual void ShowBanner(const std::string& adUnit) = 0;
  // Pixels the shown banner takes at the bottom of the safe area (0 without one).
  virtual float BannerHeight() const = 0;

  virtual void ShowMediationDebugger() = 0;

  Event<const SdkConfiguration&>& OnSdkInitialized() { return _onSdkInitialized; }
  Event<const std::string&, const AdInfo&>& OnInterstitialAdRevenuePaid() {
    return _onInterstitialRevenuePaid;
  }
  Event<const std::string&, const AdInfo&>& OnRewardedAdRevenuePaid() {
    return _onRewardedRevenuePaid;
  }
  Event<const std::string&, const AdInfo&>& OnBannerAdRevenuePaid() { return _onBannerRevenuePaid; }
  Event<const std::string&, const AdInfo&>& OnInterstitialHidden() { return _onInterstitialHidden; }
  Event<const std::string&, const AdErrorInfo&, const AdInfo&>& OnInterstitialAdFailedToDisplay() {
    return _onInterstitialFailedToDisplay;
  }

 private:
  Event<const SdkConfiguration&> _onSdkInitialized;
  Event<const std::string&, const AdInfo&> _onInterstitialRevenuePaid;
  Event<const std::string&, const AdInfo&> _onRewardedRevenuePaid;
  Event<const std::string&, const AdInfo&> _onBannerRevenuePaid;
  Event<const std::string&, const AdInfo&> _onInterstitialHidden;
  Event<const std::string&, const AdErrorInfo&, const AdInfo&> _onInterstitialFailedToDisplay;
};

}  // namespace lump
