#pragma once
// Procedural meshes in the sizes game content expects, each centred on the
// origin with normals, tangents, UV channel 0 and bounds filled in:
//   Cube      1 x 1 x 1
//   Sphere    radius 0.5 (a UV sphere)
//   Capsule   radius 0.5, height 2 (tip to tip) along y
//   Cylinder  radius 0.5, height 2 along y, capped
//   Plane     10 x 10 on x-z facing +y, 10 x 10 cells (or `cells` a side, for
//             surfaces a shader bends); UV u along +x, v along +z
//   Quad      1 x 1 on x-y facing -z (towards a default camera behind it); UV u along +x

#include <optional>
#include <string_view>

#include "platform/render/mesh.h"

namespace lump::Primitives {

Mesh Cube();
Mesh Sphere(int longitudeSegments = 24, int latitudeSegments = 16);
Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
Mesh Cylinder(int segments = 24);
Mesh Plane(int cells = 10);
inline constexpr int kMaxPlaneCells = 256;
Mesh Quad();

// The primitive of that name ("Cube", ..., "Quad") in its default size.
std::optional<Mesh> ByName(std::string_view name);
// The names ByName knows, for error messages: "Cube, Sphere, ...".
const char* Names();

}  // namespace lump::Primitives
