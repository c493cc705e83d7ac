#pragma once
// For the ad tests: a world with the shipped wrapper template, a key file of
// the test's choice, the input and UI services, the local SDKs recording into
// a temporary data folder, and readers of that record and the log.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ads/ads_types.h"
#include "ads/scalability_ad_wrapper.h"
#include "ads/scalability_ad_wrapper_launcher.h"
#include "platform/assets/resource_store.h"
#include "platform/core/test_folder.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_pointer_source.h"
#include "platform/sdk/local_ad_mediation_sdk.h"
#include "platform/sdk/local_sdks.h"
#include "platform/ui/ui_system.h"

namespace lump::testing {

inline std::string ReadText(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// The key files the tests start from.
inline nlohmann::ordered_json ShippedKeys() {
  return nlohmann::ordered_json::parse(ReadText(LUMP_SOURCE_DIR "/assets/data/AdKeys.json"));
}
inline nlohmann::ordered_json TestKeys() {
  return nlohmann::ordered_json::parse(ReadText(LUMP_SOURCE_DIR "/ads/testdata/AdKeys.json"));
}

class AdsTestWorld {
 public:
  static constexpr int kScreenWidth = 540, kScreenHeight = 960;

  explicit AdsTestWorld(const nlohmann::ordered_json& keys, bool showInterstitial = false,
                        float engagementEventInterval = 30) {
    RegisterAdsTypes(_registry);
    auto wrapper = nlohmann::ordered_json::parse(
        ReadText(LUMP_SOURCE_DIR "/assets/" +
                 std::string(ScalabilityAdWrapperLauncher::kWrapperPath) + ".json"));
    wrapper["components"][0]["showInterstitial"] = showInterstitial;
    wrapper["components"][0]["engagementEventInterval"] = engagementEventInterval;
    Write(std::string(ScalabilityAdWrapperLauncher::kWrapperPath) + ".json", wrapper.dump());
    if (!keys.is_null()) Write("data/AdKeys.json", keys.dump());
  }

  void Write(const std::string& path, const std::string& text) {
    _folder.Write("assets/" + path, text);
  }

  // Builds the world; `taps` is the pointer's timeline.
  void Open(std::vector<ScriptedTouchEvent> taps = {}) {
    _world = std::make_unique<World>();
    _log = &static_cast<MemoryLogSink&>(_world->Log().AddSink(std::make_unique<MemoryLogSink>()));
    _world->Time().SetMaximumDeltaTime(1);
    _world->Install(std::make_unique<ResourceStore>(*_world, _folder.File("assets"), _registry));
    _world->Install(std::make_unique<InputSystem>(
        *_world, std::make_unique<ScriptedPointerSource>(std::move(taps)), kScreenWidth,
        kScreenHeight));
    _world->Install(std::make_unique<UiSystem>(*_world));
    InstallLocalSdks(*_world, _folder.File("data"));
  }
  // A launcher in the scene, as the game scene has one.
  void Launch() {
    if (!_world) Open();
    _world->CreateGameObject("Launcher").AddComponent<ScalabilityAdWrapperLauncher>();
  }
  void Step(int frames = 1, float dt = 0.02f) {
    for (int i = 0; i < frames; ++i) _world->Frame(dt);
  }
  // Frames until `seconds` of game time have passed.
  void RunFor(double seconds, float dt = 0.02f) {
    const double until = _world->Time().GameTime() + seconds;
    while (_world->Time().GameTime() < until - 1e-9) _world->Frame(dt);
  }

  World& world() { return *_world; }
  ScalabilityAdWrapper* Wrapper() { return _world->FindObjectOfType<ScalabilityAdWrapper>(); }
  LocalAdMediationSdk& Mediation() {
    return static_cast<LocalAdMediationSdk&>(*_world->Find<AdMediationSdk>());
  }
  const MemoryLogSink& LogSink() const { return *_log; }
  std::string RecordText() const { return _folder.Read("data/sdk-calls.jsonl"); }

  // The recorded lines, oldest first.
  std::vector<nlohmann::json> Calls() const {
    std::vector<nlohmann::json> calls;
    std::istringstream in(RecordText());
    for (std::string line; std::getline(in, line);) calls.push_back(nlohmann::json::parse(line));
    return calls;
  }
  // The recorded calls or callbacks named `name` ("trackEvent", "onSdkInitialized").
  std::vector<nlohmann::json> Named(const std::string& name) const {
    std::vector<nlohmann::json> out;
    for (nlohmann::json& c : Calls())
      if (c.value("call", c.value("callback", "")) == name) out.push_back(c);
    return out;
  }
  // The masked tokens of the tracked events, in order.
  std::vector<std::string> TrackedEvents() const {
    std::vector<std::string> tokens;
    for (const nlohmann::json& c : Named("trackEvent")) tokens.push_back(c["args"]["eventToken"]);
    return tokens;
  }

 private:
  TestFolder _folder;
  ComponentRegistry _registry;
  std::unique_ptr<World> _world;
  MemoryLogSink* _log = nullptr;
};

}  // namespace lump::testing
