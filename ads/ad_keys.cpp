#include "ads/ad_keys.h"

#include <typeinfo>

#include "platform/assets/asset_error.h"
#include "platform/assets/resource_store.h"
#include "platform/core/world.h"

namespace lump {

std::shared_ptr<AdKeys> AdKeys::Instantiate(World& world) {
  if (world.Find<ResourceStore>()) {
    try {
      std::shared_ptr<AdKeys> keys = world.Assets().Load<AdKeys>(kKeyFilePath);
      const AdKeys& loaded = *keys;
      if (typeid(loaded) != typeid(AdKeys)) return keys;
    } catch (const AssetError& e) {
      world.Log().Error(std::string("[AdKeys.Instantiate] ") + e.what());
    }
  }
  world.Log().Error(std::string(AdKeys::TypeName()) + " の派生クラスが見当たりません。");
  return std::make_shared<AdKeys>();
}

}  // namespace lump
