/*
 * Enters the four components and the data asset into the caller's registry, which has to happen
 * before a store using that registry loads files that name them in their "type" fields.
 */
#include "gpu_animation/gpu_animation_types.h"

#include "gpu_animation/animator_baker.h"
#include "gpu_animation/bake_skinned_mesh.h"
#include "gpu_animation/gpu_animation_controller.h"
#include "gpu_animation/gpu_animation_data_scriptable_object.h"
#include "gpu_animation/vertex_idx_to_uv.h"
#include "platform/assets/component_registry.h"

namespace lump {

void RegisterGPUAnimationTypes(ComponentRegistry& registry) {
  registry.RegisterComponent<GPUAnimationController>();
  registry.RegisterComponent<AnimatorBaker>();
  registry.RegisterComponent<VertexIdxToUv>();
  registry.RegisterComponent<BakeSkinnedMesh>();
  registry.RegisterScriptableObject<GPUAnimationDataScriptableObject>();
}

}  // namespace lump
