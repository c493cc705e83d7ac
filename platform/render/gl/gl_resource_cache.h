#pragma once
// GPU copies of meshes and textures, keyed by their process-unique ids and
// uploaded again when their version changes. Copies that no frame has used
// for a while are freed, which is how a destroyed mesh's buffers go away.

#include <GLES3/gl3.h>

#include <cstdint>
#include <unordered_map>

#include "platform/render/mesh.h"
#include "platform/render/texture2d.h"

namespace lump::gl {

struct GpuMesh {
  // Where each mesh attribute (location 0..7) lies in the vertex buffer;
  // components 0 when the mesh lacks it.
  struct Attribute {
    GLint components = 0;
    GLsizei stride = 0;
    size_t offset = 0;
  };
  // Points `location` of the bound vertex array back at this mesh's data
  // (or the constant default), after an instance slot borrowed it.
  void RestoreAttribute(GLuint location) const;

  GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
  Attribute attributes[8];
  GLsizei indexCount = 0;
  uint64_t version = 0;
  uint64_t lastUsedFrame = 0;
};

class GlResourceCache {
 public:
  GlResourceCache() = default;
  ~GlResourceCache();
  GlResourceCache(const GlResourceCache&) = delete;
  GlResourceCache& operator=(const GlResourceCache&) = delete;

  // Throws std::runtime_error when the mesh fails Mesh::Validate.
  const GpuMesh& Mesh(const lump::Mesh& mesh, uint64_t frame);
  GLuint Texture(const Texture2D& texture, uint64_t frame);
  void EvictIdle(uint64_t frame, uint64_t maxIdleFrames);

  size_t MeshCount() const { return _meshes.size(); }
  size_t TextureCount() const { return _textures.size(); }

 private:
  struct GpuTexture {
    GLuint handle = 0;
    uint64_t version = 0;
    uint64_t lastUsedFrame = 0;
  };

  std::unordered_map<uint64_t, GpuMesh> _meshes;
  std::unordered_map<uint64_t, GpuTexture> _textures;
};

}  // namespace lump::gl
