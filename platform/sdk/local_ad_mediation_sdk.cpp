/*
 * Plays the part of an ad service inside the game: it records calls, fills ads with made-up
 * revenue and draws test creatives. Most calls only change state such as _initialisingSince,
 * _interstitials, _banners and _showing. OnFrameStart later compares that state with the game
 * clock and raises the events, so a caller does not get a callback from within its own call.
 * DrawOverlay paints from the same state, and CoverUi tells the UI system how much room the banner
 * takes and whether something covers the screen.
 */
#include "platform/sdk/local_ad_mediation_sdk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/assets/resource_store.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/font.h"
#include "platform/render/render_system.h"
#include "platform/sdk/sdk_painter.h"
#include "platform/ui/ui_system.h"

namespace lump {
namespace {

constexpr const char* kSdk = "mediation";
constexpr const char* kFontPath = "fonts/DejaVuSans-Bold.ttf";
// Networks the local mediation pretends to fill from.
constexpr const char* kNetworks[] = {"AppLovin", "Google AdMob", "Unity Ads", "Mintegral",
                                     "Liftoff Monetize"};
// Paid per impression, in US dollars (eCPMs of a few dollars for
// interstitials, well under one for banners).
constexpr double kInterstitialRevenue[] = {0.004, 0.025};
constexpr double kBannerRevenue[] = {0.0002, 0.0012};
// A phone banner is 50 points tall on a screen some 360 points wide.
constexpr float kBannerHeightPerWidth = 50.0f / 360.0f;

std::string Yes(bool b) {
  return b ? "yes" : "no";
}

std::string ColorText(Color c) {
  char text[64];
  // %g drops trailing zeros, so an orange reads RGBA(1, 0.5, 0, 1); snprintf cuts the text off if
  // it outgrows the buffer.
  std::snprintf(text, sizeof text, "RGBA(%g, %g, %g, %g)", c.r, c.g, c.b, c.a);
  return text;
}

const char* PositionName(BannerPosition p) {
  return p == BannerPosition::TopCenter ? "TopCenter" : "BottomCenter";
}

}  // namespace

LocalAdMediationSdk::LocalAdMediationSdk(World& world, std::shared_ptr<SdkCallLog> calls)
    : _world(world),
      _calls(std::move(calls)),
      _render(world.Find<RenderSystem>()),
      _painter(std::make_unique<SdkPainter>()) {
  // Registering here leads to DrawOverlay. Without a render system the callbacks and payments
  // still run, but nothing is drawn.
  if (_render) _render->AddOverlay(*this);
}

// The render system was installed first, so it is still there.
LocalAdMediationSdk::~LocalAdMediationSdk() {
  if (_render) _render->RemoveOverlay(*this);
}

// Call and Callback write to the same shared log, told apart by direction, and DrawDebugger reads
// its latest lines back.
void LocalAdMediationSdk::Call(const char* name, std::vector<SdkArg> args) {
  _calls->Record(kSdk, SdkDirection::Call, name, args);
}
void LocalAdMediationSdk::Callback(const char* name, std::vector<SdkArg> args) {
  _calls->Record(kSdk, SdkDirection::Callback, name, args);
}

// ---- calls in ---------------------------------------------------------------

void LocalAdMediationSdk::SetSdkKey(const std::string& sdkKey) {
  // The log receives the masked form, while _sdkKey keeps the full key; DrawDebugger masks it
  // again before showing it.
  Call("setSdkKey", {{"sdkKey", MaskedKey(sdkKey)}});
  _sdkKey = sdkKey;
}

void LocalAdMediationSdk::InitializeSdk() {
  Call("initializeSdk");
  // A second call while waiting does not restart the delay, and one after completion does nothing
  // beyond the log entry.
  if (!_initialized && !_initialisingSince) _initialisingSince = _world.Time().GameTime();
}

void LocalAdMediationSdk::LoadInterstitial(const std::string& adUnit) {
  Call("loadInterstitial", {{"adUnitIdentifier", MaskedKey(adUnit)}});
  auto same = [&](const PendingInterstitial& p) { return p.adUnit == adUnit; };
  // Each ad unit has at most one pending entry, so loading it again restarts its load time.
  std::erase_if(_interstitials, same);
  _interstitials.push_back({adUnit, _world.Time().GameTime()});
}

// Nothing is ready before initialisation has completed. The load time still counts from
// LoadInterstitial, so an ad requested early can be ready as soon as the SDK is.
bool LocalAdMediationSdk::IsInterstitialReady(const std::string& adUnit) const {
  if (!_initialized) return false;
  for (const PendingInterstitial& p : _interstitials)
    if (p.adUnit == adUnit) return _world.Time().GameTime() >= p.loadedAt + kInterstitialLoadTime;
  return false;
}

void LocalAdMediationSdk::ShowInterstitial(const std::string& adUnit, const std::string& placement,
                                           const std::string& customData) {
  Call("showInterstitial", {{"adUnitIdentifier", MaskedKey(adUnit)},
                            {"placement", placement},
                            {"customData", customData}});
  // A refused show is only noted here, and StepInterstitial reports it at a later frame start. A
  // pending ad of this unit stays loaded, so it can still be shown afterwards.
  if (!IsInterstitialReady(adUnit) || _showing) {
    AdInfo info;
    info.adUnitIdentifier = adUnit;
    info.adFormat = "INTER";
    info.placement = placement;
    _failedToDisplay = info;
    return;
  }
  // Showing uses the loaded ad up; the unit needs another LoadInterstitial before it is ready
  // again.
  std::erase_if(_interstitials, [&](const PendingInterstitial& p) { return p.adUnit == adUnit; });
  _showing = ShowingInterstitial{
      NewImpression(adUnit, "INTER", placement, kInterstitialRevenue[0], kInterstitialRevenue[1]),
      _world.Time().GameTime(), _world.Time().FrameCount(), false};
  // Covers the UI at once, without waiting for the next frame start.
  CoverUi();
}

void LocalAdMediationSdk::CreateBanner(const std::string& adUnit, BannerPosition position) {
  Call("createBanner", {{"adUnitIdentifier", MaskedKey(adUnit)},
                        {"position", std::string(PositionName(position))}});
  // Creating a banner twice only moves it; its colour, its shown state and its payment time stay
  // as they were.
  if (Banner* b = FindBanner(adUnit)) {
    b->position = position;
    return;
  }
  _banners.push_back({adUnit, position});
}

void LocalAdMediationSdk::SetBannerBackgroundColor(const std::string& adUnit, Color color) {
  Call("setBannerBackgroundColor",
       {{"adUnitIdentifier", MaskedKey(adUnit)}, {"color", ColorText(color)}});
  // The colour is dropped when the banner does not exist yet, so CreateBanner has to come first.
  if (Banner* b = FindBanner(adUnit)) b->background = color;
}

void LocalAdMediationSdk::ShowBanner(const std::string& adUnit) {
  Call("showBanner", {{"adUnitIdentifier", MaskedKey(adUnit)}});
  Banner* b = FindBanner(adUnit);
  // Returning early for a shown banner keeps repeated calls from resetting nextPaymentAt and
  // earning extra payments.
  if (!b || b->shown) return;
  for (Banner& other : _banners) other.shown = false;  // one banner slot
  b->shown = true;
  // Due immediately, so the next StepBanner pays the first impression.
  b->nextPaymentAt = _world.Time().GameTime();
}

void LocalAdMediationSdk::ShowMediationDebugger() {
  Call("showMediationDebugger");
  _debuggerOpen = true;
  // The opening frame is kept so that the press which opened the debugger does not close it too.
  _debuggerFrame = _world.Time().FrameCount();
  CoverUi();
}

// ---- the banner's place -----------------------------------------------------

Rect LocalAdMediationSdk::Screen() const {
  UiScreen s = UiScreenOf(_world);
  return {{0, 0}, s.size};
}

Rect LocalAdMediationSdk::SafeRect() const {
  UiScreen s = UiScreenOf(_world);
  // y grows upwards, so the bottom inset sets the lower edge. On a 2400 pixel high screen with
  // insets of 60 at the bottom and 100 at the top, the area runs from 60 to 2300.
  return {{s.safeArea.left, s.safeArea.bottom},
          {s.size.x - s.safeArea.right, s.size.y - s.safeArea.top}};
}

// The pointer goes into _banners, so it holds only until CreateBanner adds another one.
LocalAdMediationSdk::Banner* LocalAdMediationSdk::FindBanner(const std::string& adUnit) {
  for (Banner& b : _banners)
    if (b.adUnit == adUnit) return &b;
  return nullptr;
}

const LocalAdMediationSdk::Banner* LocalAdMediationSdk::ShownBanner() const {
  for (const Banner& b : _banners)
    if (b.shown) return &b;
  return nullptr;
}

float LocalAdMediationSdk::BannerHeight() const {
  if (!ShownBanner()) return 0;
  // Rounded to whole pixels: a safe width of 1080 gives 150, and 1000 gives 139.
  return std::round(SafeRect().Size().x * kBannerHeightPerWidth);
}

// Places the banner against the top or bottom edge of the safe area, across its full width; empty
// when no banner is shown.
std::optional<Rect> LocalAdMediationSdk::BannerRect() const {
  const Banner* b = ShownBanner();
  if (!b) return std::nullopt;
  Rect safe = SafeRect();
  float h = BannerHeight();
  if (b->position == BannerPosition::TopCenter) return Rect{{safe.min.x, safe.max.y - h}, safe.max};
  return Rect{safe.min, {safe.max.x, safe.min.y + h}};
}

// ---- callbacks out, at the start of a frame ---------------------------------

void LocalAdMediationSdk::OnFrameStart() {
  CompleteInitialisation();
  StepInterstitial();
  StepBanner();
  if (_debuggerOpen && TappedSince(_debuggerFrame)) _debuggerOpen = false;
  CoverUi();
}

// The banner's room, and whether a full-screen ad or the debugger covers the UI.
void LocalAdMediationSdk::CoverUi() {
  if (UiSystem* ui = _world.Find<UiSystem>()) {
    const Banner* banner = ShownBanner();
    const bool atBottom = banner && banner->position == BannerPosition::BottomCenter;
    // A banner at the top reserves no room here, as this height is meant for the bottom edge.
    ui->SetBannerHeight(atBottom ? BannerHeight() : 0);
    ui->SetCoveredByOverlay(_showing || _debuggerOpen);
  }
}

void LocalAdMediationSdk::CompleteInitialisation() {
  if (!_initialisingSince || _world.Time().GameTime() < *_initialisingSince + kInitDelay) return;
  // The state changes before the event is raised, so a handler that asks for ads already finds the
  // SDK initialised, and the event cannot fire again for the same start.
  _initialisingSince.reset();
  _initialized = true;
  Callback("onSdkInitialized", {{"isSuccessfullyInitialized", true}});
  OnSdkInitialized().Raise(SdkConfiguration{true});
}

// A press that began in a frame after `frame`.
bool LocalAdMediationSdk::TappedSince(int64_t frame) const {
  // An ad opened in frame 100 ignores a press in that frame and accepts one from frame 101 on.
  // Without an InputSystem there are no taps, and an interstitial closes by its timer.
  if (!_world.Find<InputSystem>() || _world.Time().FrameCount() <= frame) return false;
  const PointerState& p = _world.Input().State();
  // While a finger is down the mouse button is not consulted, and only the first touch counts.
  if (p.touchCount > 0) return p.touches[0].phase == TouchPhase::Began;
  return p.mouseButton0.wentDown;
}

void LocalAdMediationSdk::StepInterstitial() {
  if (_failedToDisplay) {
    // Copied and cleared before the event, so a handler that tries to show again can record a new
    // failure for the next frame without it being wiped.
    AdInfo info = *_failedToDisplay;
    _failedToDisplay.reset();
    AdErrorInfo error{-23, "the interstitial is not ready"};
    Callback("onInterstitialAdFailedToDisplay",
             {{"adUnitIdentifier", MaskedKey(info.adUnitIdentifier)},
              {"code", static_cast<double>(error.code)},
              {"message", error.message}});
    OnInterstitialAdFailedToDisplay().Raise(info.adUnitIdentifier, error, info);
  }
  if (!_showing) return;
  // The flag limits an interstitial to one payment. This comes before the closing test, so an ad
  // is paid for before it is reported hidden.
  if (!_showing->paid) {
    _showing->paid = true;
    PayRevenue(OnInterstitialAdRevenuePaid(), _showing->info);
  }
  bool timeUp = _world.Time().GameTime() >= _showing->shownAt + kInterstitialDuration;
  if (!timeUp && !TappedSince(_showing->frame)) return;
  // The copy outlives the reset. Clearing _showing before the event lets a handler show the next
  // interstitial straight away.
  AdInfo info = _showing->info;
  _showing.reset();
  // When the time runs out in the same frame as a tap, the reason logged is the timeout.
  Callback("onInterstitialHidden", {{"adUnitIdentifier", MaskedKey(info.adUnitIdentifier)},
                                    {"closedBy", std::string(timeUp ? "timeout" : "tap")}});
  OnInterstitialHidden().Raise(info.adUnitIdentifier, info);
}

void LocalAdMediationSdk::StepBanner() {
  const Banner* shown = ShownBanner();
  if (!shown || _world.Time().GameTime() < shown->nextPaymentAt) return;
  // Adding the interval to the due time, not to the current time, keeps the schedule steady. After
  // a clock jump of several intervals, each frame start pays one until it has caught up.
  FindBanner(shown->adUnit)->nextPaymentAt += kBannerRefreshInterval;
  PayRevenue(OnBannerAdRevenuePaid(),
             NewImpression(shown->adUnit, "BANNER", "", kBannerRevenue[0], kBannerRevenue[1]));
}

AdInfo LocalAdMediationSdk::NewImpression(const std::string& adUnit, const char* format,
                                          const std::string& placement, double minRevenue,
                                          double maxRevenue) {
  AdInfo info;
  info.adUnitIdentifier = adUnit;
  info.adFormat = format;
  info.placement = placement;
  info.networkName = kNetworks[_random.Range(0, static_cast<int>(std::size(kNetworks)))];
  // Scales linearly between the limits: for an interstitial, a random value of 0.5 gives 0.004 +
  // 0.021 * 0.5 = 0.0145 dollars.
  info.revenue = minRevenue + (maxRevenue - minRevenue) * _random.Value();
  return info;
}

// Logs and raises together, so the log and the event carry the same figures; the caller picks the
// event that fits the ad format.
void LocalAdMediationSdk::PayRevenue(Event<const std::string&, const AdInfo&>& event,
                                     const AdInfo& info) {
  Callback("onAdRevenuePaid", {{"adUnitIdentifier", MaskedKey(info.adUnitIdentifier)},
                               {"adFormat", info.adFormat},
                               {"networkName", info.networkName},
                               {"placement", info.placement},
                               {"revenue", info.revenue}});
  event.Raise(info.adUnitIdentifier, info);
}

// ---- drawing ----------------------------------------------------------------

const Font* LocalAdMediationSdk::OverlayFont() {
  if (!_fontLooked && _world.Find<ResourceStore>()) {
    // Set before loading so that a failed load is logged once and not tried again each frame.
    // While there is no ResourceStore it stays unset, and a later call can still look.
    _fontLooked = true;
    try {
      _font = _world.Assets().Load<Font>(kFontPath);
    } catch (const std::exception& e) {
      _world.Log().Warning(std::string("[LocalAdMediationSdk] ads are drawn without text: ") +
                           e.what());
    }
  }
  return _font.get();
}

void LocalAdMediationSdk::DrawOverlay(RenderDevice& device, const Camera*) {
  const Banner* banner = ShownBanner();
  // Leaves before OverlayFont, so the font is not loaded until there is something to draw.
  if (!banner && !_showing && !_debuggerOpen) return;
  _painter->Begin(device, OverlayFont());
  // Later drawing lies on top: the interstitial covers the banner, and the debugger covers both.
  if (banner) DrawBanner(*_painter, *banner);
  if (_showing) DrawInterstitial(*_painter);
  if (_debuggerOpen) DrawDebugger(*_painter);
  _painter->End();
}

// A test creative on the requested background: an app icon, a title and a
// line under it, an install button, and the "Ad" mark in the corner.
void LocalAdMediationSdk::DrawBanner(SdkPainter& p, const Banner& banner) {
  // BannerRect is empty without a shown banner, so this may only run for the one ShownBanner
  // returned, as DrawOverlay does.
  const Rect r = *BannerRect();
  // The sizes below follow from the height. At 150 pixels the padding is 24, the icon 102 square
  // and the button 270 wide.
  const float h = r.Size().y, pad = h * 0.16f;
  p.Fill(r, banner.background);
  p.Fill({{r.min.x, r.max.y - 1}, r.max}, {0, 0, 0, 0.15f});
  const Rect icon{{r.min.x + pad * 1.6f, r.min.y + pad},
                  {r.min.x + pad * 1.6f + h - 2 * pad, r.max.y - pad}};
  p.Fill(icon, {0.42f, 0.3f, 0.9f, 1});
  const Vector2 c = icon.Center();
  const float dot = icon.Size().x * 0.3f;
  p.Fill({{c.x - dot, c.y - dot}, {c.x + dot, c.y + dot}}, {1, 0.8f, 0.25f, 1});
  const Rect button{{r.max.x - pad - h * 1.8f, r.min.y + pad * 1.5f},
                    {r.max.x - pad, r.max.y - pad * 1.5f}};
  p.Fill(button, {0.16f, 0.55f, 0.95f, 1});
  p.Text("INSTALL", button.Center(), h * 0.22f, TextAnchor::MiddleCenter, Color::White());
  const float textX = icon.max.x + pad;
  // The two lines hang on either side of the middle: the title stands on a point just above it and
  // the second line hangs from one just below, 6 pixels away each at height 150.
  p.Text("Test banner", {textX, r.Center().y + h * 0.04f}, h * 0.27f, TextAnchor::LowerLeft,
         {0.13f, 0.13f, 0.18f, 1});
  p.Text("Local mediation test ad", {textX, r.Center().y - h * 0.04f}, h * 0.18f,
         TextAnchor::UpperLeft, {0.42f, 0.43f, 0.5f, 1});
  const Rect mark{{r.min.x, r.max.y - h * 0.24f}, {r.min.x + h * 0.36f, r.max.y}};
  p.Fill(mark, {0.98f, 0.64f, 0.1f, 1});
  p.Text("Ad", mark.Center(), h * 0.17f, TextAnchor::MiddleCenter, Color::White());
}

void LocalAdMediationSdk::DrawInterstitial(SdkPainter& p) {
  Rect s = Screen();
  Vector2 size = s.Size();
  // Text sizes and gaps scale with the screen width, while the card is placed by fractions of the
  // whole screen.
  float em = size.x / 16;
  p.Fill(s, {0.07f, 0.08f, 0.13f, 0.97f});
  Rect card{{size.x * 0.1f, size.y * 0.3f}, {size.x * 0.9f, size.y * 0.7f}};
  p.Fill(card, {0.98f, 0.98f, 1, 1});
  Vector2 c = card.Center();
  p.Text("Test interstitial", {c.x, card.max.y - em * 1.5f}, em * 1.1f, TextAnchor::MiddleCenter,
         {0.12f, 0.12f, 0.18f, 1});
  p.Text(_showing->info.networkName, {c.x, c.y + em}, em * 0.9f, TextAnchor::MiddleCenter,
         {0.16f, 0.55f, 0.95f, 1});
  p.Text("Local mediation", {c.x, c.y - em * 0.5f}, em * 0.7f, TextAnchor::MiddleCenter,
         {0.4f, 0.4f, 0.45f, 1});
  // Rounded up, so 0.2 seconds left still reads 1s. The max below keeps a late frame from showing
  // a negative number.
  int left = static_cast<int>(
      std::ceil(_showing->shownAt + kInterstitialDuration - _world.Time().GameTime()));
  char closing[48];
  std::snprintf(closing, sizeof closing, "Tap to close (%ds)", std::max(left, 0));
  p.Text(closing, {c.x, card.min.y + em * 1.2f}, em * 0.7f, TextAnchor::MiddleCenter,
         {0.4f, 0.4f, 0.45f, 1});
}

void LocalAdMediationSdk::DrawDebugger(SdkPainter& p) {
  Rect s = Screen();
  Vector2 size = s.Size();
  float em = size.x / 30, line = em * 1.35f, x = em;
  p.Fill(s, {0.05f, 0.06f, 0.09f, 0.96f});
  float y = size.y - em * 2;
  // Captures y by reference: each row moves it down by its own scaled line height, so the order of
  // the calls is the order on screen.
  auto row = [&](const std::string& text, Color color, float scale = 1) {
    p.Text(text, {x, y}, em * scale, TextAnchor::UpperLeft, color);
    y -= line * scale;
  };
  const Color white{0.95f, 0.95f, 0.97f, 1}, grey{0.62f, 0.64f, 0.7f, 1};
  row("Mediation debugger (local)", {1, 0.7f, 0.2f, 1}, 1.5f);
  row("SDK key: " + MaskedKey(_sdkKey), white);
  row("Initialised: " + Yes(_initialized), white);
  for (const Banner& b : _banners)
    row("Banner " + MaskedKey(b.adUnit) + ": " + (b.shown ? "shown" : "created"), white);
  for (const PendingInterstitial& i : _interstitials)
    row("Interstitial " + MaskedKey(i.adUnit) + ": " +
            (IsInterstitialReady(i.adUnit) ? "ready" : "loading"),
        white);
  if (_banners.empty() && _interstitials.empty()) row("No ad units", white);
  y -= line * 0.5f;
  row("Latest calls", {1, 0.7f, 0.2f, 1});
  // The newest calls that fit, oldest of them first.
  const auto& calls = _calls->RecentLines();
  const size_t maxChars = 50;
  const size_t fit = static_cast<size_t>(std::max(0.0f, (y - em * 4) / (line * 0.8f)));
  // With 30 calls and room for 22 it starts at index 8. Testing the size first keeps the unsigned
  // subtraction from wrapping. A line of 60 characters is cut to 47 plus three dots, which makes
  // 50.
  for (size_t i = calls.size() > fit ? calls.size() - fit : 0; i < calls.size(); ++i)
    row(calls[i].size() > maxChars ? calls[i].substr(0, maxChars - 3) + "..." : calls[i], grey,
        0.8f);
  p.Text("Tap to close", {size.x / 2, em * 2}, em * 1.1f, TextAnchor::MiddleCenter, white);
}

}  // namespace lump
