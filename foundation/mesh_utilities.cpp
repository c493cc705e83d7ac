/*
 * Finds the closest vertex by a linear scan over squared distances, which order the same as real
 * distances without a square root.
 */
#include "foundation/mesh_utilities.h"

namespace lump::MeshUtilities {

Attribute GetClosestVertexAttributes(std::span<const Vector3> vertices,
                                     std::span<const Vector3> normals, Vector3 point) {
  if (vertices.empty()) return {};
  size_t closest = 0;
  float closestDistance = (vertices[0] - point).SqrMagnitude();
  for (size_t i = 1; i < vertices.size(); ++i) {
    const float distance = (vertices[i] - point).SqrMagnitude();
    // Strictly less keeps the earlier vertex when two are equally near.
    if (distance < closestDistance) {
      closest = i;
      closestDistance = distance;
    }
  }
  return {vertices[closest], closest < normals.size() ? normals[closest] : Vector3::Zero()};
}

}  // namespace lump::MeshUtilities
