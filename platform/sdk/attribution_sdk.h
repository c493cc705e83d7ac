#pragma once
// The attribution SDK as the game talks to it: start-up with an app token,
// events of one token each, and ad revenue. LocalAttributionSdk keeps the
// contract where the real service is out of reach.

#include <string>

#include "platform/core/subsystem.h"

namespace lump {

enum class AttributionEnvironment { Sandbox, Production };

struct AttributionConfig {
  std::string appToken;
  AttributionEnvironment environment = AttributionEnvironment::Sandbox;
};

struct AttributionEvent {
  std::string eventToken;
};

// One paid impression, as the mediation SDK reported it.
struct AttributionAdRevenue {
  std::string source;  // "applovin_max_sdk"
  double revenue = 0;
  std::string currency;  // "USD"
  std::string adRevenueNetwork;
  std::string adRevenueUnit;
  std::string adRevenuePlacement;
};

class AttributionSdk : public Subsystem {
 public:
  virtual void Start(const AttributionConfig& config) = 0;
  virtual void TrackEvent(const AttributionEvent& event) = 0;
  virtual void TrackAdRevenue(const AttributionAdRevenue& adRevenue) = 0;
};

}  // namespace lump
