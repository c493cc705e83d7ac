#include "ads/scalability_ad_wrapper_launcher.h"

#include "ads/scalability_ad_wrapper.h"
#include "platform/assets/resource_store.h"
#include "platform/core/world.h"

namespace lump {

// A template that fails to load is logged by the store; the game runs without ads.
void ScalabilityAdWrapperLauncher::Start() {
  if (world().FindObjectOfType<ScalabilityAdWrapper>()) return;
  GameObject* wrapper = nullptr;
  if (world().Assets().TryLoadTemplate(kWrapperPath, wrapper)) world().Instantiate(*wrapper);
}

}  // namespace lump
