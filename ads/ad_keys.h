#pragma once
// The keys and identifiers of the ad-mediation and attribution SDKs. The
// base class knows none (every property is absent); the game's own provider,
// AdKeysXXX, reads them from the key file shipped with each build
// (assets/data/AdKeys.json), so no key is ever written in the code.
//
// The key file is a data asset whose "type" names the provider class:
//   {"type": "AdKeysXXX", "MaxSdkKey": "...", "AdjustAppToken": "...", ...}

#include <memory>
#include <optional>
#include <string>

#include "platform/assets/asset.h"

namespace lump {

class World;

class AdKeys : public ScriptableObject {
  LUMP_SCRIPTABLE_OBJECT(AdKeys)

 public:
  static constexpr const char* kKeyFilePath = "data/AdKeys.json";

  AdKeys() = default;

  virtual std::optional<std::string> MaxSdkKey() const { return std::nullopt; }
  virtual std::optional<std::string> MaxInterstitialAdUnitId() const { return std::nullopt; }
  virtual std::optional<std::string> MaxRewardedAdUnitId() const { return std::nullopt; }
  virtual std::optional<std::string> MaxBannerAdUnitId() const { return std::nullopt; }
  virtual std::optional<std::string> AdjustAppToken() const { return std::nullopt; }
  virtual std::optional<std::string> AdjustEngagementEventToken() const { return std::nullopt; }
  virtual std::optional<std::string> AdjustLevelStartEventToken() const { return std::nullopt; }
  virtual std::optional<std::string> AdjustLevelEndEventToken() const { return std::nullopt; }
  virtual std::optional<std::string> AdjustLevelLoopEventToken() const { return std::nullopt; }
  virtual std::optional<std::string> AdjustSessionStartEventToken() const { return std::nullopt; }

  // The game's key provider: the class the key file names, with the file's
  // values. Without a usable file (missing, broken, or naming no derived
  // class) the reason and "AdKeys の派生クラスが見当たりません。" are logged
  // as errors and a plain AdKeys comes back.
  static std::shared_ptr<AdKeys> Instantiate(World& world);
};

// The game's provider. Empty identifiers and tokens turn their feature off.
class AdKeysXXX final : public AdKeys {
  LUMP_SCRIPTABLE_OBJECT(AdKeysXXX)

 public:
  void Reflect(FieldVisitor& v) override {
    v("MaxSdkKey", _maxSdkKey);
    v("MaxInterstitialAdUnitId", _maxInterstitialAdUnitId);
    v("MaxRewardedAdUnitId", _maxRewardedAdUnitId);
    v("MaxBannerAdUnitId", _maxBannerAdUnitId);
    v("AdjustAppToken", _adjustAppToken);
    v("AdjustEngagementEventToken", _adjustEngagementEventToken);
    v("AdjustLevelStartEventToken", _adjustLevelStartEventToken);
    v("AdjustLevelEndEventToken", _adjustLevelEndEventToken);
    v("AdjustLevelLoopEventToken", _adjustLevelLoopEventToken);
    v("AdjustSessionStartEventToken", _adjustSessionStartEventToken);
  }

  std::optional<std::string> MaxSdkKey() const override { return _maxSdkKey; }
  std::optional<std::string> MaxInterstitialAdUnitId() const override {
    return _maxInterstitialAdUnitId;
  }
  std::optional<std::string> MaxRewardedAdUnitId() const override { return _maxRewardedAdUnitId; }
  std::optional<std::string> MaxBannerAdUnitId() const override { return _maxBannerAdUnitId; }
  std::optional<std::string> AdjustAppToken() const override { return _adjustAppToken; }
  std::optional<std::string> AdjustEngagementEventToken() const override {
    return _adjustEngagementEventToken;
  }
  std::optional<std::string> AdjustLevelStartEventToken() const override {
    return _adjustLevelStartEventToken;
  }
  std::optional<std::string> AdjustLevelEndEventToken() const override {
    return _adjustLevelEndEventToken;
  }
  std::optional<std::string> AdjustLevelLoopEventToken() const override {
    return _adjustLevelLoopEventToken;
  }
  std::optional<std::string> AdjustSessionStartEventToken() const override {
    return _adjustSessionStartEventToken;
  }

 private:
  std::string _maxSdkKey;
  std::string _maxInterstitialAdUnitId;
  std::string _maxRewardedAdUnitId;
  std::string _maxBannerAdUnitId;
  std::string _adjustAppToken;
  std::string _adjustEngagementEventToken;
  std::string _adjustLevelStartEventToken;
  std::string _adjustLevelEndEventToken;
  std::string _adjustLevelLoopEventToken;
  std::string _adjustSessionStartEventToken;
};

}  // namespace lump
