/*
 * Holds ten SDK keys and identifiers as plain strings, bound by name to the fields of the key file
 * and handed out through the AdKeys getters. Reflect ties each field name to its string, and the
 * overrides return copies of those strings. A getter here gives a value even for a field left
 * blank: an empty string, where the base class gives nullopt. Callers therefore have to treat
 * empty and absent alike.
 */
#pragma once

#include <optional>
#include <string>

#include "ads/ad_keys.h"

namespace lump {

// The game's provider. Empty identifiers and tokens turn their feature off.
class AdKeysXXX final : public AdKeys {
  LUMP_SCRIPTABLE_OBJECT(AdKeysXXX)

 public:
  // These quoted names are the field names used in the key file, so a name changed here has to
  // change there too.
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

  // The string converts to an optional that always holds a value, so has_value() alone does not
  // tell a caller that a key is set.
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
