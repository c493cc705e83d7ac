#pragma once
// Registers the ad wrapper's component and key provider types.

namespace lump {

class ComponentRegistry;

void RegisterAdsTypes(ComponentRegistry& registry);

}  // namespace lump
