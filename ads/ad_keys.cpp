#include "ads/ad_keys.h"

#include <typeinfo>

#include "platform/assets/asset_error.h"
#include "platform/assets/resource_store.h"
#include "platform/core/world.h"

namespace lump {
namespace {

// The parser quotes what it last read, which in this file may be part of a
// key: the message keeps where the fault is and drops that quote.
std::string WithoutFileText(std::string message) {
  const size_t quote = message.find("; last read:");
  if (quote != std::string::npos) message.erase(quote);
  return message;
}

}  // namespace

std::shared_ptr<AdKeys> AdKeys::Instantiate(World& world) {
  if (world.Find<ResourceStore>()) {
    try {
      std::shared_ptr<AdKeys> keys = world.Assets().Load<AdKeys>(kKeyFilePath);
      const AdKeys& loaded = *keys;
      if (typeid(loaded) != typeid(AdKeys)) return keys;
    } catch (const AssetError& e) {
      world.Log().Error("[AdKeys.Instantiate] " + WithoutFileText(e.what()));
    }
  }
  world.Log().Error(std::string(AdKeys::TypeName()) + " の派生クラスが見当たりません。");
  return std::make_shared<AdKeys>();
}

}  // namespace lump
