/*
 * Turns each solid into vertices and triangles appended to shared lists, which Build copies into a
 * mesh. Positions, normals and colours grow together in Vertex, so one index serves all three.
 * Triangle reads stored positions to settle the winding, so a shape must add its vertices before
 * its triangles. The shapes can therefore list corners in either order, as long as they pass a
 * direction that points outward.
 */
#include "tools/props/prop_mesh_builder.h"

#include <cmath>

namespace lump::props {
namespace {

constexpr float kPi = 3.14159265358979f;

float Radians(float degrees) {
  return degrees * kPi / 180.0f;
}

// Compilers and their maths libraries differ in the last bit of a sine or of a folded
// constant; snapping each vertex to a fine grid (a quarter millimetre, normals to a
// sixteen-thousandth) makes every build write the same bytes.
Vector3 Snapped(Vector3 v, float steps) {
  const auto snap = [steps](float x) { return std::round(x * steps) / steps; };
  return {snap(v.x), snap(v.y), snap(v.z)};
}

}  // namespace

Color Fixed(int r, int g, int b) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, 0.0f};
}

Color Paint() {
  return {1, 1, 1, 1};
}

// The returned index is what Triangle takes. Snapping a normal can leave its length very slightly
// off 1.
uint32_t PropMeshBuilder::Vertex(Vector3 position, Vector3 normal, Color color) {
  _positions.push_back(Snapped(position, 4096));
  _normals.push_back(Snapped(normal, 16384));
  _colors.push_back(color);
  return static_cast<uint32_t>(_positions.size() - 1);
}

// The game draws clockwise faces as front faces, for which (b - a) x (c - a)
// points outward; a triangle given the other way round is flipped.
void PropMeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
  const Vector3 face = Vector3::Cross(_positions[b] - _positions[a], _positions[c] - _positions[a]);
  // Swapping two corners reverses the winding without moving the triangle.
  if (Vector3::Dot(face, outward) < 0) std::swap(b, c);
  _triangles.insert(_triangles.end(), {a, b, c});
}

void PropMeshBuilder::Box(Vector3 center, Vector3 size, Color color, float yawDegrees,
                          float pitchDegrees) {
  const float yaw = Radians(yawDegrees), pitch = Radians(pitchDegrees);
  // These are the box's own axes after turning. Yaw 90 sends x to -z and z to +x; a positive pitch
  // then raises the +z end and leans the top towards -z.
  const Vector3 x{std::cos(yaw), 0, -std::sin(yaw)};
  const Vector3 flatZ{std::sin(yaw), 0, std::cos(yaw)};
  const Vector3 y = Vector3::Up() * std::cos(pitch) - flatZ * std::sin(pitch);
  const Vector3 z = flatZ * std::cos(pitch) + Vector3::Up() * std::sin(pitch);
  const Vector3 half[3] = {x * (size.x * 0.5f), y * (size.y * 0.5f), z * (size.z * 0.5f)};
  for (int axis = 0; axis < 3; ++axis) {
    // The other two axes span the face; the modulo wraps, so axis 2 takes 0 and 1.
    const Vector3 u = half[(axis + 1) % 3], v = half[(axis + 2) % 3];
    for (float side : {1.0f, -1.0f}) {
      const Vector3 mid = center + half[axis] * side;
      const Vector3 n = (half[axis] * side).Normalized();
      // Corners aren't shared between faces, so each face keeps its flat normal: 24 vertices and
      // 12 triangles a box.
      const uint32_t a = Vertex(mid - u - v, n, color), b = Vertex(mid + u - v, n, color);
      const uint32_t c = Vertex(mid + u + v, n, color), d = Vertex(mid - u + v, n, color);
      Triangle(a, b, c, n);
      Triangle(a, c, d, n);
    }
  }
}

// A fan of triangles round a middle vertex; `normalY` is 1 for a face looking up and -1 for one
// looking down.
void PropMeshBuilder::Disc(Vector3 center, float radius, float normalY, int segments, Color color) {
  const Vector3 n{0, normalY, 0};
  const uint32_t middle = Vertex(center, n, color);
  const uint32_t first = static_cast<uint32_t>(_positions.size());
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    Vertex(center + Vector3{std::cos(a) * radius, 0, std::sin(a) * radius}, n, color);
  }
  // The modulo joins the last rim vertex back to the first.
  for (int i = 0; i < segments; ++i)
    Triangle(middle, first + static_cast<uint32_t>(i),
             first + static_cast<uint32_t>((i + 1) % segments), n);
}

// `height` must not be 0, since the lean divides by it. The caps add their own vertices, which
// keeps the rim's edge sharp against the smooth side.
void PropMeshBuilder::Frustum(Vector3 base, float radius, float topRadius, float height,
                              int segments, Color color) {
  const Vector3 top = base + Vector3{0, height, 0};
  // The side's normal leans up by how much the side narrows.
  const float lean = (radius - topRadius) / height;
  const uint32_t first = static_cast<uint32_t>(_positions.size());
  // Runs one step past the last segment, repeating the first column, so the loop below can use a +
  // 2 without wrapping. Eight segments give nine bottom and top pairs.
  for (int i = 0; i <= segments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const Vector3 round{std::cos(a), 0, std::sin(a)};
    const Vector3 n = (round + Vector3{0, lean, 0}).Normalized();
    Vertex(base + round * radius, n, color);
    Vertex(top + round * topRadius, n, color);
  }
  for (int i = 0; i < segments; ++i) {
    const uint32_t a = first + 2 * static_cast<uint32_t>(i);
    const float mid = 2 * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
    const Vector3 out{std::cos(mid), 0, std::sin(mid)};
    // Even offsets are bottom vertices and odd ones top: a and a + 1 are this column, a + 2 and a
    // + 3 the next. With a top radius of 0 the top vertices coincide, so the second triangle would
    // have no area and is left out.
    Triangle(a, a + 2, a + 3, out);
    if (topRadius > 0) Triangle(a, a + 3, a + 1, out);
  }
  Disc(base, radius, -1, segments, color);
  if (topRadius > 0) Disc(top, topRadius, 1, segments, color);
}

// Lays out a grid of rings + 1 rows, from the top pole down, each with segments + 1 vertices.
void PropMeshBuilder::Sphere(Vector3 center, Vector3 radii, int segments, int rings, Color color) {
  const uint32_t first = static_cast<uint32_t>(_positions.size());
  for (int r = 0; r <= rings; ++r) {
    const float polar = kPi * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vector3 unit{std::sin(polar) * std::cos(a), std::cos(polar),
                         std::sin(polar) * std::sin(a)};
      // An ellipsoid's normal divides by the radii where its position multiplies, so flattened
      // parts face more steeply up or down. No radius may be 0.
      const Vector3 n = Vector3{unit.x / radii.x, unit.y / radii.y, unit.z / radii.z}.Normalized();
      Vertex(center + Vector3{unit.x * radii.x, unit.y * radii.y, unit.z * radii.z}, n, color);
    }
  }
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      const uint32_t a = first + r * row + s;
      // The normals at two opposite corners of the grid cell add up to an outward direction for
      // both of its triangles.
      const Vector3 out = _normals[a] + _normals[a + row + 1];
      // At each pole a whole row sits on one point, so cells there get one triangle, not two: 8
      // segments and 5 rings give 64.
      if (r > 0) Triangle(a, a + 1, a + row + 1, out);
      if (r + 1 < static_cast<uint32_t>(rings)) Triangle(a, a + row + 1, a + row, out);
    }
}

Mesh PropMeshBuilder::Build() const {
  Mesh mesh;
  mesh.SetVertices(_positions);
  mesh.SetNormals(_normals);
  mesh.SetColors(_colors);
  mesh.SetTriangles(_triangles);
  mesh.RecalculateBounds();
  return mesh;
}

}  // namespace lump::props
