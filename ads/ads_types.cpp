/*
 * Fills a component registry with three ad components and the AdKeysXXX provider, so that
 * templates, scenes and the key file can name them by type.
 */
#include "ads/ads_types.h"

#include "ads/ad_keys_xxx.h"
#include "ads/hidden_command.h"
#include "ads/scalability_ad_wrapper.h"
#include "ads/scalability_ad_wrapper_launcher.h"
#include "platform/assets/component_registry.h"

namespace lump {

void RegisterAdsTypes(ComponentRegistry& registry) {
  registry.RegisterComponent<ScalabilityAdWrapper>();
  registry.RegisterComponent<ScalabilityAdWrapperLauncher>();
  registry.RegisterComponent<HiddenCommand>();
  registry.RegisterScriptableObject<AdKeysXXX>();
}

}  // namespace lump
