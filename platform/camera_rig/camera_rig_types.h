#pragma once
// Makes TargetGroup and VirtualCamera loadable from prefab and scene files.

namespace lump {

class ComponentRegistry;

void RegisterCameraRigTypes(ComponentRegistry& registry);

}  // namespace lump
