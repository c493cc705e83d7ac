#pragma once
// The records of one baking run and what turns them into playback data:
// the position, normal and tangent textures (one texel per record), the
// power-of-two texture size rule and the runtime mesh that carries each
// vertex's index in a UV channel.
//
// GL ES 3.0 has no compute shaders, so the output stage runs on the CPU:
// the "render textures" are float textures filled texel by texel, and the
// readable textures are their RGBA16F copies, point filtered and clamped.

#include <memory>
#include <string>
#include <vector>

#include "gpu_animation/gpu_animation_frame.h"
#include "platform/core/log.h"
#include "platform/core/vector.h"
#include "platform/render/mesh.h"
#include "platform/render/texture2d.h"

namespace lump {

class SkinnedMeshRenderer;

struct VertexAttributes {
  Vector3 Position;
  Vector3 Normal;
  Vector3 Tangent;  // the tangent's w is not kept
};

struct TextureSize {
  int width = 1, height = 1;
};

class VertexAttributesBaker {
 public:
  explicit VertexAttributesBaker(const SkinnedMeshRenderer& skinnedMeshRenderer);

  void MemoryAnimationFrame(const std::string& name, int frames);
  // Captures the current pose and appends the record of `vertexIndex`.
  void MemoryVertexAttributes(int vertexIndex);
  // Captures the current pose once and appends the record of every vertex,
  // in vertex order: the same records as MemoryVertexAttributes for each.
  void MemoryAllVertexAttributes();

  const std::vector<VertexAttributes>& Records() const { return _vertexAttributesList; }
  const std::vector<GPUAnimationFrame>& Frames() const { return _gpuAnimationFrames; }

  // Writes the records into the three textures, sized by GetTexturePOTRect
  // for the record count: record r at texel (r % width, r / width), xyz in
  // rgb, 1 in alpha.
  void BakeTextures(Log& log);
  const Texture2D& PositionMap() const { return *_bakedPositionMap; }
  const Texture2D& NormalMap() const { return *_bakedNormalMap; }
  const Texture2D& TangentMap() const { return *_bakedTangentMap; }
  // Releases the render textures.
  void Dispose();

  static Texture2D ConvertRenderTextureToTexture2D(const Texture2D& renderTexture);
  // The source's vertices and first UV set, the vertex index as (i, 0) in
  // `uvChannel`, then its normals, tangents, colours and triangles.
  static std::shared_ptr<Mesh> CreateMeshForGPUAnimation(const Mesh& sourceMesh, int uvChannel);
  // The first of 1x1, 2x1, 2x2, 4x2, 4x4, ... that holds `pixels`; logged.
  static TextureSize GetTexturePOTRect(int pixels, Log& log);

 private:
  void Capture();

  std::unique_ptr<Texture2D> _bakedPositionRenderTexture, _bakedNormalRenderTexture,
      _bakedTangentRenderTexture;
  std::unique_ptr<Texture2D> _bakedPositionMap, _bakedNormalMap, _bakedTangentMap;
  std::vector<VertexAttributes> _vertexAttributesList;
  std::vector<GPUAnimationFrame> _gpuAnimationFrames;
  const SkinnedMeshRenderer& _skinnedMeshRenderer;
  Mesh _memoryMesh;
};

}  // namespace lump
