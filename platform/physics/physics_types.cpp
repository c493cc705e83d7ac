/*
 * Registers the concrete physics components, so that prefabs can name them; Collider itself is
 * abstract and is left out, its fields being reflected through the subclasses.
 */
#include "platform/physics/physics_types.h"

#include "platform/physics/character_joint.h"

#include "platform/assets/component_registry.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"

namespace lump {

void RegisterPhysicsTypes(ComponentRegistry& registry) {
  registry.RegisterComponent<Rigidbody>();
  registry.RegisterComponent<BoxCollider>();
  registry.RegisterComponent<SphereCollider>();
  registry.RegisterComponent<CapsuleCollider>();
  registry.RegisterComponent<CharacterJoint>();
}

}  // namespace lump
