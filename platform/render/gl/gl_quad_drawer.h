#pragma once
// Draws quad batches for GlRenderDevice: one streamed vertex buffer, one
// shared index buffer that grows to the largest batch, alpha blending.
// Leaves the GL state as the device's frame expects it (depth test and
// writes on, blending off, back faces culled).

#include <GLES3/gl3.h>

#include "platform/core/matrix4x4.h"
#include "platform/render/quad_batch.h"

namespace lump::gl {

class GlProgram;

class GlQuadDrawer {
 public:
  GlQuadDrawer();
  ~GlQuadDrawer();
  GlQuadDrawer(const GlQuadDrawer&) = delete;
  GlQuadDrawer& operator=(const GlQuadDrawer&) = delete;

  // `program` is the "ui" shader; `texture` is already resolved (white for none).
  void Draw(const GlProgram& program, const QuadBatch& batch, GLuint texture,
            const Matrix4x4& viewProjection);

 private:
  void EnsureIndices(int quads);

  GLuint _vao = 0, _vertexBuffer = 0, _indexBuffer = 0;
  int _indexedQuads = 0;
};

}  // namespace lump::gl
