/*
 * Resolves a touched collider object to the income area it belongs to, by tag first and then by a
 * fixed climb of two parents.
 */
#include "player/income_bounds.h"

#include "foundation/scene_tags.h"
#include "platform/core/transform.h"

namespace lump {

bool IncomeBounds::TryGetComponentWithTag(const GameObject& obj, IncomeBounds*& incomeBounds) {
  // Cleared first, so each early or failed exit leaves the caller with null.
  incomeBounds = nullptr;
  if (!obj.CompareTag(SceneTags::kIncomeBounds)) return false;
  const Transform* parent = obj.transform().Parent();
  const Transform* grandparent = parent ? parent->Parent() : nullptr;
  if (grandparent) incomeBounds = grandparent->gameObject().GetComponent<IncomeBounds>();
  return incomeBounds != nullptr;
}

}  // namespace lump
