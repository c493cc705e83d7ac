#pragma once
// The result of a ray cast. The collider pointer is valid until that
// collider is destroyed; do not keep it past the current call.

#include "platform/core/vector.h"

namespace lump {

class Collider;
class Rigidbody;
class Transform;

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction { Ignore, Collide };

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0;

  Rigidbody* rigidbody() const;
  // The hit Rigidbody's transform, or the collider's when it is static.
  Transform* transform() const;
};

}  // namespace lump
