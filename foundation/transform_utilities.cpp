/*
 * Finds descendants by name through recursion and sets a transform's world scale by way of its
 * local one.
 */
#include "foundation/transform_utilities.h"

#include "foundation/vector3_utilities.h"
#include "platform/core/game_object.h"

namespace lump::TransformUtilities {

Transform* RecursiveFindChild(const Transform& parent, std::string_view childName) {
  for (int i = 0; i < parent.ChildCount(); ++i) {
    Transform& child = parent.GetChild(i);
    if (child.gameObject().Name() == childName) return &child;
    if (Transform* found = RecursiveFindChild(child, childName)) return found;
  }
  return nullptr;
}

void SetLossyScale(Transform& target, Vector3 scale) {
  // With local scale 2 under a parent scaled 3, asking for 12 gives 12 * (2 / 6) = 4.
  target.SetLocalScale(Vector3Utilities::Multiply(
      scale, Vector3Utilities::Divide(target.LocalScale(), target.LossyScale())));
}

}  // namespace lump::TransformUtilities
