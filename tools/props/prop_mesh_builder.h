#pragma once
// Builds a low-poly prop out of coloured solids (boxes, cylinders, cones,
// spheres) into one mesh, so a prop is one renderer and one batch however
// many parts it has. Each part has its own vertex colour: a colour with
// alpha 0 is fixed, one with alpha 1 is "paint" that the material's
// _BaseColor tints (the lit shader's rule), so one mesh can be painted in
// several colours by its materials.

#include <cstdint>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector.h"
#include "platform/render/mesh.h"

namespace lump::props {

// A fixed colour from 0-255 components (alpha 0: the material leaves it alone).
Color Fixed(int r, int g, int b);
// White paint: the material's _BaseColor shows.
Color Paint();

class PropMeshBuilder {
 public:
  // A box centred on `center`, turned by `yawDegrees` about the vertical and
  // then tilted by `pitchDegrees` about its own x axis.
  void Box(Vector3 center, Vector3 size, Color color, float yawDegrees = 0, float pitchDegrees = 0);
  // A capped frustum standing on `base` along +y (a cylinder when both radii
  // match, a cone when `topRadius` is 0), smooth round its side.
  void Frustum(Vector3 base, float radius, float topRadius, float height, int segments,
               Color color);
  // An ellipsoid, smooth-shaded, `segments` round and `rings` from pole to pole.
  void Sphere(Vector3 center, Vector3 radii, int segments, int rings, Color color);

  // The mesh so far, with bounds.
  Mesh Build() const;

 private:
  uint32_t Vertex(Vector3 position, Vector3 normal, Color color);
  // Front faces wind clockwise seen from outside; `outward` picks the order.
  void Triangle(uint32_t a, uint32_t b, uint32_t c, Vector3 outward);
  void Disc(Vector3 center, float radius, float normalY, int segments, Color color);

  std::vector<Vector3> _positions;
  std::vector<Vector3> _normals;
  std::vector<Color> _colors;
  std::vector<uint32_t> _triangles;
};

}  // namespace lump::props
