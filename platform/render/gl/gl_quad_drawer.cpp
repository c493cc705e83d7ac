/*
 * Uploads a batch's vertices, draws them as indexed triangles with blending, and puts back the GL
 * state it changed. The constructor records the vertex layout in a VAO, so a draw needs to bind
 * just that. Indices follow the same pattern for any batch, so they are rebuilt only when a batch
 * has more quads than the buffer covers.
 */
#include "platform/render/gl/gl_quad_drawer.h"

#include <cstddef>
#include <vector>

#include "platform/render/gl/gl_attributes.h"
#include "platform/render/gl/gl_program.h"

namespace lump::gl {
namespace {

const void* Offset(size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

}  // namespace

GlQuadDrawer::GlQuadDrawer() {
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vertexBuffer);
  glGenBuffers(1, &_indexBuffer);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  constexpr GLsizei stride = sizeof(QuadVertex);
  glEnableVertexAttribArray(kPosition);
  // The pointer call captures the buffer bound to GL_ARRAY_BUFFER at that moment, so the vertex
  // buffer must already be bound.
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        Offset(offsetof(QuadVertex, position)));
  glEnableVertexAttribArray(kUv0);
  glVertexAttribPointer(kUv0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(QuadVertex, uv)));
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(QuadVertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
  glBindVertexArray(0);
}

GlQuadDrawer::~GlQuadDrawer() {
  glDeleteVertexArrays(1, &_vao);
  glDeleteBuffers(1, &_vertexBuffer);
  glDeleteBuffers(1, &_indexBuffer);
}

void GlQuadDrawer::EnsureIndices(int quads) {
  if (quads <= _indexedQuads) return;
  // Doubling from 64 keeps rebuilds rare: a first batch of 100 quads makes room for 128.
  int capacity = _indexedQuads > 0 ? _indexedQuads : 64;
  while (capacity < quads) capacity *= 2;
  std::vector<GLuint> indices;
  indices.reserve(static_cast<size_t>(capacity) * 6);
  for (GLuint q = 0; q < static_cast<GLuint>(capacity); ++q) {
    GLuint v = q * 4;
    // Two triangles share the diagonal from corner 0 to corner 2, so corners must come in order
    // around the quad. Quad 1 gives 4, 5, 6 and 4, 6, 7.
    indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
  }
  // The element buffer binding belongs to the VAO.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
               indices.data(), GL_STATIC_DRAW);
  _indexedQuads = capacity;
}

void GlQuadDrawer::Draw(const GlProgram& program, const QuadBatch& batch, GLuint texture,
                        const Matrix4x4& viewProjection) {
  // The VAO is bound before EnsureIndices because that call binds the element buffer into
  // whichever VAO is current.
  glBindVertexArray(_vao);
  EnsureIndices(batch.QuadCount());
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size_bytes()),
               batch.vertices.data(), GL_STREAM_DRAW);

  glUseProgram(program.Handle());
  glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, viewProjection.m);
  glActiveTexture(GL_TEXTURE0);  // the shader's only sampler takes unit 0
  glBindTexture(GL_TEXTURE_2D, texture);

  glEnable(GL_BLEND);
  // Alpha uses its own factors so that coverage adds up: 0.5 drawn over 0.5 leaves 0.75, where the
  // colour factors would leave 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  // Quads do not hide one another by depth, so their order in the batch decides what is on top.
  // World quads still test against the scene's depth.
  glDepthMask(GL_FALSE);
  if (batch.space == QuadSpace::Screen) glDisable(GL_DEPTH_TEST);
  glDrawElements(GL_TRIANGLES, batch.QuadCount() * 6, GL_UNSIGNED_INT, nullptr);

  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace lump::gl
