/*
 * Resolves the object, body and transform behind a contact or ray hit, preferring the Rigidbody's
 * transform to the collider's own.
 */
#include "platform/physics/collision.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"

namespace lump {

GameObject& Collision::gameObject() const {
  return _collider->gameObject();
}

Transform& Collision::transform() const {
  return _rigidbody ? _rigidbody->transform() : _collider->transform();
}

Rigidbody* RaycastHit::rigidbody() const {
  return collider ? collider->AttachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
  // A hit without a collider gives null; a static collider gives its own transform.
  if (!collider) return nullptr;
  Rigidbody* rb = collider->AttachedRigidbody();
  return rb ? &rb->transform() : &collider->transform();
}

}  // namespace lump
