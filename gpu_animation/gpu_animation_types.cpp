#include "gpu_animation/gpu_animation_types.h"

#include "gpu_animation/gpu_animation_controller.h"
#include "gpu_animation/gpu_animation_data_scriptable_object.h"
#include "platform/assets/component_registry.h"

namespace lump {

void RegisterGPUAnimationTypes(ComponentRegistry& registry) {
  registry.RegisterComponent<GPUAnimationController>();
  registry.RegisterScriptableObject<GPUAnimationDataScriptableObject>();
}

}  // namespace lump
