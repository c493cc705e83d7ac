/*
 * Builds one SdkCallLog and hands it to both local SDKs, so their entries share one file in call
 * order; their shared pointers keep it alive after the function returns.
 */
#include "platform/sdk/local_sdks.h"

#include <memory>

#include "platform/core/world.h"
#include "platform/sdk/local_ad_mediation_sdk.h"
#include "platform/sdk/local_attribution_sdk.h"
#include "platform/sdk/sdk_call_log.h"

namespace lump {

void InstallLocalSdks(World& world, const std::string& dataFolder) {
  auto calls = std::make_shared<SdkCallLog>(world, dataFolder);
  world.Install<AdMediationSdk>(std::make_unique<LocalAdMediationSdk>(world, calls));
  world.Install<AttributionSdk>(std::make_unique<LocalAttributionSdk>(calls));
}

}  // namespace lump
