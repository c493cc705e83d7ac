/*
 * Registers the two animation components and the clip loader in one call, so that a registry knows
 * them all together.
 */
#include "platform/animation/animation_types.h"

#include "platform/animation/animator.h"
#include "platform/animation/skinned_mesh_renderer.h"
#include "platform/assets/component_registry.h"

namespace lump {

void RegisterAnimationTypes(ComponentRegistry& registry) {
  registry.RegisterComponent<Animator>();
  registry.RegisterComponent<SkinnedMeshRenderer>();
  RegisterAnimationClipLoader(registry);
}

}  // namespace lump
