/*
 * Turns each attribution call into one entry of the shared SdkCallLog; the only state of its own
 * is whether Start has run, which TrackEvent reports with its entry.
 */
#include "platform/sdk/local_attribution_sdk.h"

#include "platform/sdk/sdk_call_log.h"

namespace lump {
namespace {

constexpr const char* kSdk = "attribution";

const char* EnvironmentName(AttributionEnvironment e) {
  return e == AttributionEnvironment::Production ? "production" : "sandbox";
}

}  // namespace

void LocalAttributionSdk::Start(const AttributionConfig& config) {
  _calls->Record(kSdk, SdkDirection::Call, "start",
                 {{"appToken", MaskedKey(config.appToken)},
                  {"environment", std::string(EnvironmentName(config.environment))}});
  // Nothing here clears this again, so a second Start is recorded but changes nothing for later
  // events.
  _started = true;
}

void LocalAttributionSdk::TrackEvent(const AttributionEvent& event) {
  _calls->Record(kSdk, SdkDirection::Call, "trackEvent",
                 {{"eventToken", MaskedKey(event.eventToken)}, {"beforeStart", !_started}});
}

void LocalAttributionSdk::TrackAdRevenue(const AttributionAdRevenue& r) {
  // Of these fields only the ad unit is masked; the others are recorded as given, and no
  // beforeStart flag is added.
  _calls->Record(kSdk, SdkDirection::Call, "trackAdRevenue",
                 {{"source", r.source},
                  {"revenue", r.revenue},
                  {"currency", r.currency},
                  {"adRevenueNetwork", r.adRevenueNetwork},
                  {"adRevenueUnit", MaskedKey(r.adRevenueUnit)},
                  {"adRevenuePlacement", r.adRevenuePlacement}});
}

}  // namespace lump
