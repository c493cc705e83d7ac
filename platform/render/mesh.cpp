/*
 * Holds a mesh's vertex channels and triangle indices, and derives normals, tangents and bounds
 * from them. Channel setters take arrays of any length, so channels can be filled one at a time;
 * Validate() then reports any that disagree with the vertex count. Vertices must be set before
 * triangles, whose indices are checked against them, and tangents need normals and UV channel 0.
 * Setters and Clear() raise `_version`, while recalculating the bounds does not.
 */
#include "platform/render/mesh.h"

#include <stdexcept>

namespace lump {

int Mesh::CheckChannel(int channel) {
  if (channel < 0 || channel >= kUvChannels)
    throw std::out_of_range("UV channel " + std::to_string(channel) + " is not in 0..3");
  return channel;
}

void Mesh::SetVertices(std::vector<Vector3> v) {
  _vertices = std::move(v);
  ++_version;
}
void Mesh::SetNormals(std::vector<Vector3> n) {
  _normals = std::move(n);
  ++_version;
}
void Mesh::SetTangents(std::vector<Vector4> t) {
  _tangents = std::move(t);
  ++_version;
}
void Mesh::SetColors(std::vector<Color> c) {
  _colors = std::move(c);
  ++_version;
}

// Widens the pairs to the four-component storage shared by all UVs; the 2 passed on records how
// many components carry data.
void Mesh::SetUvs(int channel, const std::vector<Vector2>& uv) {
  std::vector<Vector4> wide(uv.size());
  for (size_t i = 0; i < uv.size(); ++i) wide[i] = {uv[i].x, uv[i].y, 0, 0};
  SetUvs(channel, std::move(wide), 2);
}

void Mesh::SetUvs(int channel, std::vector<Vector4> uv, int dimension) {
  CheckChannel(channel);
  if (dimension < 2 || dimension > 4) throw std::invalid_argument("UV dimension must be 2, 3 or 4");
  // Emptiness is read before the move below takes the contents. An empty channel has dimension 0,
  // whatever was asked for.
  _uvDims[channel] = uv.empty() ? 0 : dimension;
  _uvs[channel] = std::move(uv);
  ++_version;
}

// Both checks run before anything is stored, so a throw leaves the old triangles in place. With 4
// vertices, index 4 is refused, and so is a list of 5 indices.
void Mesh::SetTriangles(std::vector<uint32_t> indices) {
  if (indices.size() % 3 != 0)
    throw std::invalid_argument("mesh '" + name + "': index count " +
                                std::to_string(indices.size()) + " is not a multiple of 3");
  for (uint32_t i : indices)
    if (i >= _vertices.size())
      throw std::out_of_range("mesh '" + name + "': index " + std::to_string(i) + " is past its " +
                              std::to_string(_vertices.size()) + " vertices");
  _triangles = std::move(indices);
  ++_version;
}

void Mesh::Clear() {
  _vertices.clear();
  _normals.clear();
  _tangents.clear();
  _colors.clear();
  for (int c = 0; c < kUvChannels; ++c) _uvs[c].clear(), _uvDims[c] = 0;
  _triangles.clear();
  _bounds = {};
  ++_version;
}

// Each triangle adds its face normal to its three corners, so vertices shared between triangles
// get a smooth blend, and large triangles count for more.
void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(_vertices.size());
  for (size_t t = 0; t + 2 < _triangles.size(); t += 3) {
    uint32_t a = _triangles[t], b = _triangles[t + 1], c = _triangles[t + 2];
    // Unnormalised: its length is twice the area, which weights the sum.
    Vector3 face = Vector3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
    n[a] += face, n[b] += face, n[c] += face;
  }
  for (Vector3& v : n) v = v.Normalized();
  SetNormals(std::move(n));
}

void Mesh::RecalculateTangents() {
  size_t count = _vertices.size();
  if (_normals.size() != count || _uvs[0].size() != count)
    throw std::logic_error("mesh '" + name + "': tangents need normals and UV channel 0");
  std::vector<Vector3> tan(count), bitan(count);
  for (size_t t = 0; t + 2 < _triangles.size(); t += 3) {
    uint32_t i[3] = {_triangles[t], _triangles[t + 1], _triangles[t + 2]};
    Vector3 e1 = _vertices[i[1]] - _vertices[i[0]], e2 = _vertices[i[2]] - _vertices[i[0]];
    float du1 = _uvs[0][i[1]].x - _uvs[0][i[0]].x, dv1 = _uvs[0][i[1]].y - _uvs[0][i[0]].y;
    float du2 = _uvs[0][i[2]].x - _uvs[0][i[0]].x, dv2 = _uvs[0][i[2]].y - _uvs[0][i[0]].y;
    // Twice the triangle's signed area in UV space. Near zero, the UVs give no usable direction
    // and the division below would blow up.
    float det = du1 * dv2 - du2 * dv1;
    if (std::fabs(det) < 1e-12f) continue;  // degenerate UVs add nothing
    float r = 1.0f / det;
    // Solves for the directions in which u and v grow. With edges along x and y and UV steps (2,
    // 0) and (0, 2), det is 4 and r is 0.25, so sdir is (0.5, 0, 0) and tdir (0, 0.5, 0).
    Vector3 sdir = (e1 * dv2 - e2 * dv1) * r, tdir = (e2 * du1 - e1 * du2) * r;
    for (uint32_t k : i) tan[k] += sdir, bitan[k] += tdir;
  }
  std::vector<Vector4> out(count);
  for (size_t k = 0; k < count; ++k) {
    Vector3 n = _normals[k];
    // Removes the part along the normal, so the tangent lies in the surface plane.
    Vector3 t = (tan[k] - n * Vector3::Dot(n, tan[k])).Normalized();
    // No usable tangent was gathered, so any direction perpendicular to the normal serves. The
    // axis is chosen to avoid one parallel to it: a normal of (1, 0, 0) uses Up, since its cross
    // product with Right would be zero.
    if (t == Vector3::Zero())
      t = Vector3::Cross(n, std::fabs(n.x) < 0.9f ? Vector3::Right() : Vector3::Up()).Normalized();
    // The sign tells whether the bitangent runs along Cross(n, t) or against it, as it does where
    // UVs are mirrored.
    float w = Vector3::Dot(Vector3::Cross(n, t), bitan[k]) < 0 ? -1.0f : 1.0f;
    out[k] = {t.x, t.y, t.z, w};
  }
  SetTangents(std::move(out));
}

void Mesh::RecalculateBounds() {
  if (_vertices.empty()) {
    _bounds = {};
    return;
  }
  Vector3 lo = _vertices[0], hi = _vertices[0];
  for (const Vector3& v : _vertices) lo = Vector3::Min(lo, v), hi = Vector3::Max(hi, v);
  _bounds = Bounds::FromMinMax(lo, hi);
}

// Returns the first mismatch, or an empty string when all agree. An empty optional channel counts
// as absent, not as an error.
std::string Mesh::Validate() const {
  size_t count = _vertices.size();
  auto mismatch = [&](const char* what, size_t size) {
    return "mesh '" + name + "': " + std::to_string(size) + " " + what + " for " +
           std::to_string(count) + " vertices";
  };
  if (!_normals.empty() && _normals.size() != count) return mismatch("normals", _normals.size());
  if (!_tangents.empty() && _tangents.size() != count)
    return mismatch("tangents", _tangents.size());
  if (!_colors.empty() && _colors.size() != count) return mismatch("colours", _colors.size());
  for (int c = 0; c < kUvChannels; ++c)
    if (!_uvs[c].empty() && _uvs[c].size() != count) return mismatch("UVs", _uvs[c].size());
  // Indices are tested again because the vertices may have been replaced by a shorter list since
  // SetTriangles() checked them.
  for (uint32_t i : _triangles)
    if (i >= count) return "mesh '" + name + "': index " + std::to_string(i) + " out of range";
  return {};
}

}  // namespace lump
