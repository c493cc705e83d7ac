#pragma once
// Hierarchy searches and world-scale changes.

#include <string_view>

#include "platform/core/transform.h"

namespace lump::TransformUtilities {

// Depth first in child order: a child named exactly `childName`, else a match inside it.
// The parent itself is not tested. The result is for the current call.
Transform* RecursiveFindChild(const Transform& parent, std::string_view childName);

// Sets the local scale so that the world scale becomes `scale`.
void SetLossyScale(Transform& target, Vector3 scale);

}  // namespace lump::TransformUtilities
