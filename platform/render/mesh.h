#pragma once
// Triangle mesh on the CPU side: vertices, normals, tangents, colours, UV
// channels 0 to 3 and 32-bit triangle indices. Every change bumps Version(),
// so a backend's GPU copy knows when to upload again.
//
// Winding: a triangle (a, b, c) faces the side that Cross(b - a, c - a)
// points to; seen from that side it runs clockwise on screen, the
// convention of our left-handed world (+x right, +y up, +z forward).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/core/bounds.h"
#include "platform/core/color.h"
#include "platform/core/vector.h"
#include "platform/render/resource_id.h"

namespace lump {

class Mesh : public Asset {
 public:
  static constexpr int kUvChannels = 4;

  std::string name;

  const std::vector<Vector3>& Vertices() const { return _vertices; }
  const std::vector<Vector3>& Normals() const { return _normals; }
  const std::vector<Vector4>& Tangents() const { return _tangents; }
  const std::vector<Color>& Colors() const { return _colors; }
  const std::vector<uint32_t>& Triangles() const { return _triangles; }
  // UVs are kept as Vector4; UvDimension() says how many components count (0 = unused).
  const std::vector<Vector4>& Uvs(int channel) const { return _uvs[CheckChannel(channel)]; }
  int UvDimension(int channel) const { return _uvDims[CheckChannel(channel)]; }
  int VertexCount() const { return static_cast<int>(_vertices.size()); }

  void SetVertices(std::vector<Vector3> v);
  void SetNormals(std::vector<Vector3> n);
  void SetTangents(std::vector<Vector4> t);
  void SetColors(std::vector<Color> c);
  void SetUvs(int channel, const std::vector<Vector2>& uv);
  void SetUvs(int channel, std::vector<Vector4> uv, int dimension = 4);
  // Throws std::out_of_range naming the mesh when an index is past the vertices.
  void SetTriangles(std::vector<uint32_t> indices);
  // Drops every array.
  void Clear();

  // Area-weighted smooth normals from the triangles.
  void RecalculateNormals();
  // Tangents from UV channel 0 (w is the bitangent sign); needs normals.
  void RecalculateTangents();
  void RecalculateBounds();
  const Bounds& GetBounds() const { return _bounds; }
  void SetBounds(const Bounds& b) { _bounds = b; }

  // Empty when the mesh can be drawn; otherwise what is wrong, naming the mesh.
  std::string Validate() const;

  uint64_t Id() const { return _id.Value(); }
  uint64_t Version() const { return _version; }

 private:
  static int CheckChannel(int channel);

  RenderResourceId _id;
  uint64_t _version = 1;
  std::vector<Vector3> _vertices;
  std::vector<Vector3> _normals;
  std::vector<Vector4> _tangents;
  std::vector<Color> _colors;
  std::vector<Vector4> _uvs[kUvChannels];
  int _uvDims[kUvChannels] = {};
  std::vector<uint32_t> _triangles;
  Bounds _bounds;
};

}  // namespace lump
