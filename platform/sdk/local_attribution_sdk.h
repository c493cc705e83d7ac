#pragma once
// The attribution SDK kept local: it records what the game sends (the start
// with its environment, each event, each ad revenue) in the SdkCallLog,
// tokens masked. An event tracked before the start is recorded with
// "beforeStart": true, which the real SDK would queue.

#include <memory>

#include "platform/sdk/attribution_sdk.h"

namespace lump {

class SdkCallLog;

class LocalAttributionSdk final : public AttributionSdk {
 public:
  explicit LocalAttributionSdk(std::shared_ptr<SdkCallLog> calls) : _calls(std::move(calls)) {}

  void Start(const AttributionConfig& config) override;
  void TrackEvent(const AttributionEvent& event) override;
  void TrackAdRevenue(const AttributionAdRevenue& adRevenue) override;

 private:
  std::shared_ptr<SdkCallLog> _calls;
  bool _started = false;
};

}  // namespace lump
