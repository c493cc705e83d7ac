#pragma once
// The ad-mediation SDK kept local: it answers like the real one, on the
// game's clock, and draws its own ads over the game.
//
// - InitializeSdk completes through OnSdkInitialized kInitDelay seconds of
//   game time later.
// - A loaded interstitial is ready kInterstitialLoadTime after the later of
//   the load and the initialisation. Shown, it covers the screen until a tap
//   (in a later frame than the one that showed it) or kInterstitialDuration,
//   then raises OnInterstitialHidden; it pays once when it appears. Showing
//   one that is not ready raises OnInterstitialAdFailedToDisplay instead.
// - A shown banner sits at the bottom (or top) centre of the safe area, as
//   wide as the safe area and BannerHeight() tall, on the requested
//   background colour; it pays when it appears and at each refresh. Its
//   height is given to the UI (UiSystem::SetBannerHeight) so that layouts
//   under a SafeArea keep clear of it.
// - The mediation debugger covers the screen with the SDK's state, its ad
//   units and the latest calls until a tap.
// - While an interstitial or the debugger is up, the UI is told it is
//   covered (UiSystem::SetCoveredByOverlay): taps meant for the ad click
//   nothing below it.
//
// Every call and callback goes to the SdkCallLog, secrets masked.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/render/render_overlay.h"
#include "platform/sdk/ad_mediation_sdk.h"
#include "platform/sdk/sdk_call_log.h"
#include "platform/ui/ui_rect.h"

namespace lump {

class Font;
class RenderSystem;
class SdkPainter;

class LocalAdMediationSdk final : public AdMediationSdk, public RenderOverlay {
 public:
  static constexpr double kInitDelay = 0.6;
  static constexpr double kInterstitialLoadTime = 1.5;
  static constexpr double kInterstitialDuration = 5.0;
  static constexpr double kBannerRefreshInterval = 30.0;

  // Install after the render and UI systems: it draws over the UI.
  LocalAdMediationSdk(World& world, std::shared_ptr<SdkCallLog> calls);
  ~LocalAdMediationSdk() override;

  void SetSdkKey(const std::string& sdkKey) override;
  void InitializeSdk() override;
  bool IsInitialized() const override { return _initialized; }
  void LoadInterstitial(const std::string& adUnit) override;
  bool IsInterstitialReady(const std::string& adUnit) const override;
  void ShowInterstitial(const std::string& adUnit, const std::string& placement,
                        const std::string& customData) override;
  void CreateBanner(const std::string& adUnit, BannerPosition position) override;
  void SetBannerBackgroundColor(const std::string& adUnit, Color color) override;
  void ShowBanner(const std::string& adUnit) override;
  float BannerHeight() const override;
  void ShowMediationDebugger() override;

  bool IsShowingInterstitial() const { return _showing.has_value(); }
  bool IsShowingDebugger() const { return _debuggerOpen; }
  // The shown banner's rectangle on the screen, if any.
  std::optional<Rect> BannerRect() const;

  void OnFrameStart() override;
  void DrawOverlay(RenderDevice& device, const Camera* camera) override;

 private:
  struct PendingInterstitial {
    std::string adUnit;
    double loadedAt = 0;
  };
  struct ShowingInterstitial {
    AdInfo info;
    double shownAt = 0;
    int64_t frame = 0;
    bool paid = false;
  };
  struct Banner {
    std::string adUnit;
    BannerPosition position = BannerPosition::BottomCenter;
    Color background = Color::White();
    bool shown = false;
    double nextPaymentAt = 0;
  };

  void Call(const char* name, std::vector<SdkArg> args = {});
  void Callback(const char* name, std::vector<SdkArg> args = {});
  Banner* FindBanner(const std::string& adUnit);
  const Banner* ShownBanner() const;
  bool TappedSince(int64_t frame) const;
  AdInfo NewImpression(const std::string& adUnit, const char* format, const std::string& placement,
                       double minRevenue, double maxRevenue);
  void PayRevenue(Event<const std::string&, const AdInfo&>& event, const AdInfo& info);
  void CoverUi();
  void CompleteInitialisation();
  void StepInterstitial();
  void StepBanner();
  const Font* OverlayFont();
  void DrawBanner(SdkPainter& painter, const Banner& banner);
  void DrawInterstitial(SdkPainter& painter);
  void DrawDebugger(SdkPainter& painter);
  Rect Screen() const;
  Rect SafeRect() const;

  World& _world;
  std::shared_ptr<SdkCallLog> _calls;
  RenderSystem* _render = nullptr;
  std::string _sdkKey;
  std::optional<double> _initialisingSince;
  bool _initialized = false;
  std::vector<PendingInterstitial> _interstitials;
  std::optional<ShowingInterstitial> _showing;
  std::optional<AdInfo> _failedToDisplay;
  std::vector<Banner> _banners;
  bool _debuggerOpen = false;
  int64_t _debuggerFrame = 0;
  std::shared_ptr<Font> _font;
  bool _fontLooked = false;
  lump::Random _random{0x5eed1u};  // its own numbers: the game's sequence stays untouched
  std::unique_ptr<SdkPainter> _painter;
};

}  // namespace lump
