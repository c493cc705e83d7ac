/*
 * Generates the primitive meshes by pushing vertices into a Builder, then naming the corners of
 * its triangles by index. Vertices must be added before the triangles that use them, because
 * Builder::Triangle reads their positions and normals to choose the winding. Round shapes are
 * stacks of rings stitched together by Builder::Grid. Finish comes last and once, since it moves
 * the collected arrays into the returned Mesh.
 */
#include "platform/render/mesh_primitives.h"

#include <cmath>

namespace lump::Primitives {
namespace {

constexpr float kPi = Mathf::PI;

// Collects vertices and orients each triangle by its vertex normals, so the
// generators below only have to say which corners belong together.
class Builder {
 public:
  explicit Builder(const char* name) { _mesh.name = name; }

  uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv) {
    _pos.push_back(p), _nrm.push_back(n), _uv.push_back(uv);
    return static_cast<uint32_t>(_pos.size() - 1);
  }

  // Drops zero-area triangles (the poles of a UV sphere make some).
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    Vector3 face = Vector3::Cross(_pos[b] - _pos[a], _pos[c] - _pos[a]);
    // The cross product's length is twice the area, so this drops triangles whose area is below
    // about 5e-8.
    if (face.SqrMagnitude() < 1e-14f) return;
    // Swapping two corners reverses the winding, which turns the face to the side its normals
    // point to.
    if (Vector3::Dot(face, _nrm[a] + _nrm[b] + _nrm[c]) < 0) std::swap(b, c);
    _tri.insert(_tri.end(), {a, b, c});
  }

  void QuadCells(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // A grid of `rows` x `cols` vertex rows already added from `first`, row-major.
  void Grid(uint32_t first, int rows, int cols) {
    for (int r = 0; r + 1 < rows; ++r)
      for (int c = 0; c + 1 < cols; ++c) {
        // With 25 columns, row 1 and column 2 give i = 27, and the cell's corners are 27, 28, 53
        // and 52.
        uint32_t i = first + static_cast<uint32_t>(r * cols + c);
        QuadCells(i, i + 1, i + 1 + cols, i + cols);
      }
  }

  uint32_t Count() const { return static_cast<uint32_t>(_pos.size()); }

  Mesh Finish() {
    _mesh.SetVertices(std::move(_pos));
    _mesh.SetNormals(std::move(_nrm));
    _mesh.SetUvs(0, _uv);
    _mesh.SetTriangles(std::move(_tri));
    // Tangents are derived from the normals and UV channel 0, so both must be set by now.
    _mesh.RecalculateTangents();
    _mesh.RecalculateBounds();
    return std::move(_mesh);
  }

 private:
  Mesh _mesh;
  std::vector<Vector3> _pos, _nrm;
  std::vector<Vector2> _uv;
  std::vector<uint32_t> _tri;
};

// One ring of a surface of revolution about y.
void Ring(Builder& b, int segments, float radius, float y, Vector3 centre, float v, float normalY,
          float normalRadial) {
  // Runs to s == segments, making segments + 1 vertices. The last one lies where the first does
  // but has u = 1 instead of 0, so the texture does not run backwards across the closing cell.
  for (int s = 0; s <= segments; ++s) {
    float a = 2.0f * kPi * s / segments;
    Vector3 dir{std::sin(a), 0, std::cos(a)};
    Vector3 n = Vector3{dir.x * normalRadial, normalY, dir.z * normalRadial}.Normalized();
    b.Vertex(centre + Vector3{dir.x * radius, y, dir.z * radius}, n,
             {static_cast<float>(s) / segments, v});
  }
}

// Rings of a sphere of `radius` about `centre`, polar angle from `from` to `to`.
void SphereRings(Builder& b, int segments, int rings, float radius, Vector3 centre, float from,
                 float to, float vFrom, float vTo) {
  // Both ends are included, giving rings + 1 rows. For a full sphere with 16 rings, r = 8 gives
  // theta = pi / 2: the equator, at full radius and y = 0.
  for (int r = 0; r <= rings; ++r) {
    float t = static_cast<float>(r) / rings;
    float theta = from + (to - from) * t;
    Ring(b, segments, radius * std::sin(theta), radius * std::cos(theta), centre,
         vFrom + (vTo - vFrom) * t, std::cos(theta), std::sin(theta));
  }
}

// A cap has its own rim vertices, because a vertex holds one normal and the side's rim normals
// point outwards, not along y. The triangles fan out from the centre vertex.
void Cap(Builder& b, int segments, float radius, float y, float ny) {
  uint32_t centre = b.Vertex({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
  uint32_t first = b.Count();
  for (int s = 0; s <= segments; ++s) {
    float a = 2.0f * kPi * s / segments;
    b.Vertex({std::sin(a) * radius, y, std::cos(a) * radius}, {0, ny, 0},
             {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
  }
  for (int s = 0; s < segments; ++s)
    b.Triangle(centre, first + static_cast<uint32_t>(s), first + static_cast<uint32_t>(s + 1));
}

}  // namespace

Mesh Cube() {
  Builder b("Cube");
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (Vector3 n : normals) {
    // Up crossed with a normal along y is zero, so those two faces take x as u. For n = +x, u is
    // -z and v is +y.
    Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3::Cross(Vector3::Up(), n);
    Vector3 v = Vector3::Cross(n, u);
    uint32_t first = b.Count();
    for (int k = 0; k < 4; ++k) {
      // k = 0 to 3 goes round the face: (-1, -1), (1, -1), (1, 1), (-1, 1). QuadCells needs that
      // order, as it splits the quad along the diagonal from first to third corner.
      float su = (k == 1 || k == 2) ? 1.0f : -1.0f, sv = k >= 2 ? 1.0f : -1.0f;
      b.Vertex(n * 0.5f + u * (0.5f * su) + v * (0.5f * sv), n, {(su + 1) * 0.5f, (sv + 1) * 0.5f});
    }
    b.QuadCells(first, first + 1, first + 2, first + 3);
  }
  return b.Finish();
}

Mesh Sphere(int longitudeSegments, int latitudeSegments) {
  Builder b("Sphere");
  SphereRings(b, longitudeSegments, latitudeSegments, 0.5f, {}, 0, kPi, 1, 0);
  b.Grid(0, latitudeSegments + 1, longitudeSegments + 1);
  return b.Finish();
}

Mesh Capsule(float radius, float height, int segments, int capRings) {
  Builder b("Capsule");
  // Half the length of the straight side. A height below twice the radius clamps it to 0, which
  // leaves a sphere of that radius.
  float half = std::fmax(height * 0.5f - radius, 0.0f);
  float total = 2.0f * (half + radius);
  // For radius 0.5 and height 2, half is 0.5 and total is 2, so vSeam is 0.75 and the lower seam
  // is at 0.25.
  float vSeam = (radius + 2.0f * half) / total;  // v where the top cap meets the side
  SphereRings(b, segments, capRings, radius, {0, half, 0}, 0, kPi * 0.5f, 1, vSeam);
  SphereRings(b, segments, capRings, radius, {0, -half, 0}, kPi * 0.5f, kPi, 1 - vSeam, 0);
  // The two hemispheres' equator rings are consecutive rows: one grid joins them.
  b.Grid(0, 2 * (capRings + 1), segments + 1);
  return b.Finish();
}

Mesh Cylinder(int segments) {
  Builder b("Cylinder");
  Ring(b, segments, 0.5f, 1.0f, {}, 1, 0, 1);
  Ring(b, segments, 0.5f, -1.0f, {}, 0, 0, 1);
  b.Grid(0, 2, segments + 1);
  Cap(b, segments, 0.5f, 1.0f, 1.0f);
  Cap(b, segments, 0.5f, -1.0f, -1.0f);
  return b.Finish();
}

Mesh Plane(int cells) {
  Builder b("Plane");
  // 64 cells give a step of 0.15625, and x = 64 lands on 64 * 0.15625 - 5 = 5.
  const float size = 10.0f / static_cast<float>(cells);
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x)
      b.Vertex({x * size - 5.0f, 0, z * size - 5.0f}, Vector3::Up(),
               {static_cast<float>(x) / cells, static_cast<float>(z) / cells});
  b.Grid(0, cells + 1, cells + 1);
  return b.Finish();
}

Mesh Quad() {
  Builder b("Quad");
  const Vector3 n{0, 0, -1};
  b.Vertex({-0.5f, -0.5f, 0}, n, {0, 0});
  b.Vertex({0.5f, -0.5f, 0}, n, {1, 0});
  b.Vertex({0.5f, 0.5f, 0}, n, {1, 1});
  b.Vertex({-0.5f, 0.5f, 0}, n, {0, 1});
  // Corners 0, 1, 2 span a face towards +z, against the normal, so Triangle stores them as 0, 2,
  // 1.
  b.QuadCells(0, 1, 2, 3);
  return b.Finish();
}

// The match is exact and case-sensitive; other names give nullopt. A name added here also belongs
// in Names().
std::optional<Mesh> ByName(std::string_view name) {
  if (name == "Cube") return Cube();
  if (name == "Sphere") return Sphere();
  if (name == "Capsule") return Capsule();
  if (name == "Cylinder") return Cylinder();
  if (name == "Plane") return Plane();
  if (name == "Quad") return Quad();
  return std::nullopt;
}

const char* Names() {
  return "Cube, Sphere, Capsule, Cylinder, Plane, Quad";
}

}  // namespace lump::Primitives
