#pragma once
// Vertex queries on a mesh's arrays (positions and normals, in the mesh's own
// coordinates).

#include <span>

#include "platform/core/vector.h"

namespace lump::MeshUtilities {

struct Attribute {
  Attribute() = default;
  Attribute(Vector3 position, Vector3 normal) : Position(position), Normal(normal) {}
  Vector3 Position;
  Vector3 Normal;
};

// The vertex nearest to `point`, the lower index on a tie. A mesh without vertices gives
// zeros, and one without normals a zero normal.
Attribute GetClosestVertexAttributes(std::span<const Vector3> vertices,
                                     std::span<const Vector3> normals, Vector3 point);

}  // namespace lump::MeshUtilities
