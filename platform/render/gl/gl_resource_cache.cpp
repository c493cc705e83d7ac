/*
 * Uploads a mesh or texture the first time it is asked for and again when its version differs from
 * the stored one. Each request also stamps the entry with the frame number, which EvictIdle later
 * compares with the current frame to free what has gone unused. A mesh's arrays share one vertex
 * buffer, and their offsets are kept so that RestoreAttribute can point a borrowed location back
 * at them. Everything here, the destructor included, needs the GL context to be current.
 */
#include "platform/render/gl/gl_resource_cache.h"

#include <stdexcept>
#include <vector>

#include "platform/render/gl/gl_attributes.h"

namespace lump::gl {
namespace {

// GL ignores the name 0 when deleting, so this also works on an entry whose upload threw before
// any buffer was made.
void FreeMesh(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vertexBuffer);
  glDeleteBuffers(1, &m.indexBuffer);
  m = {};
}

// The arrays go one after another into a single buffer; attributes a mesh
// lacks stay disabled and read the device's constant defaults.
class VertexPacker {
 public:
  // The section's offset is the byte count so far: after four 12-byte positions the normals start
  // at byte 48. The stride is sizeof(T), so components may be fewer than T holds.
  template <typename T>
  void Add(GLuint location, const std::vector<T>& data, GLint components) {
    if (data.empty()) return;
    _sections.push_back({location, {components, static_cast<GLsizei>(sizeof(T)), _bytes.size()}});
    const auto* p = reinterpret_cast<const uint8_t*>(data.data());
    _bytes.insert(_bytes.end(), p, p + data.size() * sizeof(T));
  }

  // Needs the mesh's vertex array and vertex buffer bound, since the attribute pointers record
  // whichever array buffer is bound at the time.
  void Upload(GpuMesh& gpu) const {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_bytes.size()), _bytes.data(),
                 GL_STATIC_DRAW);
    // Clears the old layout first, so an array the mesh has dropped since its last upload ends up
    // disabled instead of keeping a stale offset.
    for (GpuMesh::Attribute& a : gpu.attributes) a = {};
    for (const Section& s : _sections) gpu.attributes[s.location] = s.attribute;
    for (GLuint loc = kPosition; loc < kModel; ++loc) gpu.RestoreAttribute(loc);
  }

 private:
  struct Section {
    GLuint location;
    GpuMesh::Attribute attribute;
  };
  std::vector<Section> _sections;
  std::vector<uint8_t> _bytes;
};

// Validation comes before any GL call, and the version is stored last, so a mesh that throws is
// tried again at the next request. A repeated upload keeps the same GL names and replaces their
// contents.
void Upload(GpuMesh& gpu, const lump::Mesh& mesh) {
  std::string problem = mesh.Validate();
  if (!problem.empty()) throw std::runtime_error("cannot draw " + problem);
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
  }
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  VertexPacker packer;
  packer.Add(kPosition, mesh.Vertices(), 3);
  packer.Add(kNormal, mesh.Normals(), 3);
  packer.Add(kTangent, mesh.Tangents(), 4);
  for (int c = 0; c < lump::Mesh::kUvChannels; ++c)
    packer.Add(kUv0 + static_cast<GLuint>(c), mesh.Uvs(c), mesh.UvDimension(c));
  packer.Add(kColor, mesh.Colors(), 4);
  packer.Upload(gpu);
  // The index buffer binding is part of the vertex array's state, so it has to be made while that
  // array is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.Triangles().size() * sizeof(uint32_t)),
               mesh.Triangles().data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(mesh.Triangles().size());
  gpu.version = mesh.Version();
}

void UploadTexture(GLuint handle, const Texture2D& t) {
  glBindTexture(GL_TEXTURE_2D, handle);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // ES 3.0 cannot generate mipmaps for these float formats, so only 8-bit bilinear textures get
  // them.
  bool mipmaps = !t.IsFloat() && t.Filter() == FilterMode::Bilinear;
  if (t.IsFloat()) {
    GLenum internal = t.Format() == TextureFormat::RGBA16F ? GL_RGBA16F : GL_RGBA32F;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), t.Width(), t.Height(), 0, GL_RGBA,
                 GL_FLOAT, t.Floats().data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.Pixels().data());
  }
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  GLint wrap = t.Wrap() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  GLint mag = t.Filter() == FilterMode::Bilinear ? GL_LINEAR : GL_NEAREST;
  // GL's default minifying filter expects mipmaps, and a texture with only level 0 would be
  // incomplete under it, so the plain filter is set here.
  GLint min = mipmaps ? GL_LINEAR_MIPMAP_LINEAR : mag;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
}

}  // namespace

// The caller must have this mesh's vertex array and vertex buffer bound. The divisor goes back to
// 0 so that the attribute advances per vertex again.
void GpuMesh::RestoreAttribute(GLuint location) const {
  const Attribute& a = attributes[location];
  glVertexAttribDivisor(location, 0);
  if (a.components == 0) {
    glDisableVertexAttribArray(location);
    return;
  }
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, a.components, GL_FLOAT, GL_FALSE, a.stride,
                        reinterpret_cast<const void*>(a.offset));
}

GlResourceCache::~GlResourceCache() {
  for (auto& [id, m] : _meshes) FreeMesh(m);
  for (auto& [id, t] : _textures) glDeleteTextures(1, &t.handle);
}

// A new entry has version 0, so uploading relies on mesh versions being nonzero. The reference
// stays valid when other meshes are added, but not once EvictIdle removes this one.
const GpuMesh& GlResourceCache::Mesh(const lump::Mesh& mesh, uint64_t frame) {
  GpuMesh& gpu = _meshes[mesh.Id()];
  if (gpu.version != mesh.Version()) Upload(gpu, mesh);
  gpu.lastUsedFrame = frame;
  return gpu;
}

// Binds the texture only when it uploads, so callers must bind the returned handle themselves.
GLuint GlResourceCache::Texture(const Texture2D& texture, uint64_t frame) {
  GpuTexture& gpu = _textures[texture.Id()];
  if (!gpu.handle) glGenTextures(1, &gpu.handle);
  if (gpu.version != texture.Version()) {
    UploadTexture(gpu.handle, texture);
    gpu.version = texture.Version();
  }
  gpu.lastUsedFrame = frame;
  return gpu.handle;
}

// An entry goes once its idle time exceeds the limit: last used in frame 40 with a limit of 60, it
// stays at frame 100 and goes at 101. The subtraction is unsigned, so `frame` must not lie before
// an entry's last use.
void GlResourceCache::EvictIdle(uint64_t frame, uint64_t maxIdleFrames) {
  for (auto it = _meshes.begin(); it != _meshes.end();) {
    if (frame - it->second.lastUsedFrame > maxIdleFrames) {
      FreeMesh(it->second);
      it = _meshes.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (frame - it->second.lastUsedFrame > maxIdleFrames) {
      glDeleteTextures(1, &it->second.handle);
      it = _textures.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace lump::gl
