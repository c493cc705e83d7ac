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

}  // namespace lump
