/*
 * Turns a Mesh into one contiguous byte string and back. No offsets are stored: where an array
 * starts follows from the counts, flags and UV dimensions in the header. WriteMeshFile and
 * ReadMeshFile must therefore visit the arrays in the same order, and a change to one needs the
 * matching change in the other. Reading goes through a Reader whose cursor moves forward only
 * after a bounds check, and malformed input is reported as AssetError.
 */
#include "platform/render/mesh_file.h"

#include <cmath>
#include <cstring>

#include "platform/assets/asset_error.h"

namespace lump {
namespace {

constexpr char kMagic[4] = {'L', 'M', 'S', 'H'};
constexpr uint32_t kVersion = 1;
// Magic, three u32 fields, four flag bytes and four UV dimension bytes: 4 + 12 + 4 + 4 = 24.
constexpr size_t kHeaderBytes = 4 + 3 * 4 + 4 + 4;

class Writer {
 public:
  template <class T>
  void Put(const T& value) {
    Bytes(&value, sizeof value);
  }
  template <class T>
  void Floats(const std::vector<T>& values, size_t perItem) {
    // Writes just the leading floats of an element: a UV channel of dimension 2 stores 8 of the 16
    // bytes of its Vector4. With perItem 0, as for an unused channel, nothing is written.
    for (const T& v : values) Bytes(&v, perItem * sizeof(float));
  }
  void Bytes(const void* p, size_t n) { _out.append(static_cast<const char*>(p), n); }
  std::string Take() { return std::move(_out); }

 private:
  std::string _out;
};

class Reader {
 public:
  Reader(std::string_view bytes, std::string_view file) : _bytes(bytes), _file(file) {}

  template <class T>
  T Get() {
    T value;
    std::memcpy(&value, Take(sizeof value), sizeof value);
    return value;
  }
  // `perItem` floats per element, copied into the front of each T.
  template <class T>
  std::vector<T> Floats(uint32_t count, size_t perItem) {
    // The product is taken in 64 bits, because a count near 2^32 times 4 floats times 4 bytes
    // would wrap in 32 and slip past the check in Take.
    const char* p = Take(uint64_t{count} * perItem * sizeof(float));
    for (uint64_t i = 0; i < uint64_t{count} * perItem; ++i) {
      float value;
      std::memcpy(&value, p + i * sizeof(float), sizeof value);
      // NaN or infinity would poison bounds, culling and every shader that reads it.
      if (!std::isfinite(value))
        Fail("float " + std::to_string(i) + " of a vertex array is not a finite number");
    }
    std::vector<T> out(count);
    for (uint32_t i = 0; i < count; ++i)
      std::memcpy(&out[i], p + i * perItem * sizeof(float), perItem * sizeof(float));
    return out;
  }
  // Checked before anything is allocated, so a corrupt count cannot ask for gigabytes.
  const char* Take(uint64_t n) {
    // _at never exceeds the size, so this subtraction cannot wrap, whereas _at + n could for a
    // huge n.
    if (_bytes.size() - _at < n)
      Fail("truncated: needs more than its " + std::to_string(_bytes.size()) + " bytes");
    const char* p = _bytes.data() + _at;
    _at += n;
    return p;
  }
  bool AtEnd() const { return _at == _bytes.size(); }
  [[noreturn]] void Fail(const std::string& what) const {
    throw AssetError(std::string(_file) + ": " + what);
  }

 private:
  // Both views refer to the caller's memory, which must outlive the Reader.
  std::string_view _bytes;
  std::string_view _file;
  size_t _at = 0;
};

}  // namespace

std::string WriteMeshFile(const Mesh& mesh) {
  Writer w;
  w.Bytes(kMagic, sizeof kMagic);
  w.Put(kVersion);
  w.Put(static_cast<uint32_t>(mesh.VertexCount()));
  w.Put(static_cast<uint32_t>(mesh.Triangles().size()));
  const uint8_t flags[4] = {!mesh.Normals().empty(), !mesh.Tangents().empty(),
                            !mesh.Colors().empty(), 0};
  w.Bytes(flags, 4);
  for (int c = 0; c < Mesh::kUvChannels; ++c) w.Put(static_cast<uint8_t>(mesh.UvDimension(c)));
  w.Floats(mesh.Vertices(), 3);
  w.Floats(mesh.Normals(), 3);
  w.Floats(mesh.Tangents(), 4);
  w.Floats(mesh.Colors(), 4);
  for (int c = 0; c < Mesh::kUvChannels; ++c) w.Floats(mesh.Uvs(c), mesh.UvDimension(c));
  w.Bytes(mesh.Triangles().data(), mesh.Triangles().size() * sizeof(uint32_t));
  return w.Take();
}

Mesh ReadMeshFile(std::string_view bytes, std::string_view file) {
  Reader r(bytes, file);
  // The length is tested first, so memcmp has its four bytes and the header reads below cannot run
  // short.
  if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, 4) != 0)
    r.Fail("not a mesh file (no LMSH header)");
  r.Take(4);
  if (uint32_t version = r.Get<uint32_t>(); version != kVersion)
    r.Fail("mesh format version " + std::to_string(version) + " is not supported");
  uint32_t vertices = r.Get<uint32_t>(), indices = r.Get<uint32_t>();
  uint8_t flags[4], dims[Mesh::kUvChannels];
  std::memcpy(flags, r.Take(4), 4);
  std::memcpy(dims, r.Take(4), 4);
  // This also bounds the copy in Reader::Floats: a dimension of 5 would put 20 bytes into a
  // 16-byte Vector4.
  for (uint8_t d : dims)
    if (d == 1 || d > 4) r.Fail("UV dimension " + std::to_string(d) + " is not 0, 2, 3 or 4");

  Mesh mesh;
  mesh.name = std::string(file);
  mesh.SetVertices(r.Floats<Vector3>(vertices, 3));
  if (flags[0]) mesh.SetNormals(r.Floats<Vector3>(vertices, 3));
  if (flags[1]) mesh.SetTangents(r.Floats<Vector4>(vertices, 4));
  if (flags[2]) mesh.SetColors(r.Floats<Color>(vertices, 4));
  for (int c = 0; c < Mesh::kUvChannels; ++c)
    if (dims[c]) mesh.SetUvs(c, r.Floats<Vector4>(vertices, dims[c]), dims[c]);
  const char* indexBytes = r.Take(uint64_t{indices} * sizeof(uint32_t));
  // Leftover bytes mean the counts and the contents disagree, so the file is refused.
  if (!r.AtEnd()) r.Fail("unexpected bytes after the indices");
  std::vector<uint32_t> triangles(indices);
  if (indices > 0)  // an empty vector's data() may be null, which memcpy must not see
    std::memcpy(triangles.data(), indexBytes, triangles.size() * sizeof(uint32_t));
  // SetTriangles checks the indices against the vertices, so it has to follow SetVertices. Its
  // exception is rethrown as AssetError, which leaves callers one type to catch.
  try {
    mesh.SetTriangles(std::move(triangles));  // the mesh's name is the file
  } catch (const std::exception& e) {
    throw AssetError(e.what());
  }
  mesh.RecalculateBounds();
  return mesh;
}

}  // namespace lump
