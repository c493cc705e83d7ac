/*
 * Collects vertex records pose by pose and turns them into playback textures and a mesh. Each
 * capture bakes the skinned mesh into one reused scratch mesh, from which records are appended to
 * a growing list. BakeTextures then lays that list out in float textures and derives the
 * half-float maps from them, so all poses must be recorded before it runs, and the map accessors
 * are valid only after it.
 */
#include "gpu_animation/vertex_attributes_baker.h"

#include <stdexcept>

#include "platform/animation/skinned_mesh_renderer.h"
#include "platform/render/half_float.h"
#include "platform/render/half_float_texture_file.h"

namespace lump {

// Keeps a reference, so the renderer must outlive the baker.
VertexAttributesBaker::VertexAttributesBaker(const SkinnedMeshRenderer& skinnedMeshRenderer)
    : _skinnedMeshRenderer(skinnedMeshRenderer) {}

void VertexAttributesBaker::MemoryAnimationFrame(const std::string& name, int frames) {
  _gpuAnimationFrames.emplace_back(name, frames);
}

void VertexAttributesBaker::Capture() {
  _skinnedMeshRenderer.BakeMesh(_memoryMesh);
}

// An index outside the mesh, negative ones included, makes at() throw before anything is appended.
// Missing normals or tangents become zero vectors instead.
void VertexAttributesBaker::MemoryVertexAttributes(int vertexIndex) {
  Capture();
  size_t v = static_cast<size_t>(vertexIndex);
  Vector4 t = v < _memoryMesh.Tangents().size() ? _memoryMesh.Tangents()[v] : Vector4{};
  Vector3 n = v < _memoryMesh.Normals().size() ? _memoryMesh.Normals()[v] : Vector3{};
  _vertexAttributesList.push_back({_memoryMesh.Vertices().at(v), n, {t.x, t.y, t.z}});
}

void VertexAttributesBaker::MemoryAllVertexAttributes() {
  Capture();
  const auto& positions = _memoryMesh.Vertices();
  const auto& normals = _memoryMesh.Normals();
  const auto& tangents = _memoryMesh.Tangents();
  for (size_t v = 0; v < positions.size(); ++v) {
    Vector4 t = v < tangents.size() ? tangents[v] : Vector4{};
    _vertexAttributesList.push_back(
        {positions[v], v < normals.size() ? normals[v] : Vector3{}, {t.x, t.y, t.z}});
  }
}

// Doubles width and height in turn, width first, so width is equal to height or twice it. For
// 27,000 pixels it takes 15 doublings, eight of width and seven of height, giving 256 x 128; zero
// pixels give 1 x 1.
TextureSize VertexAttributesBaker::GetTexturePOTRect(int pixels, Log& log) {
  TextureSize size;
  bool widthNext = true;
  while (static_cast<long long>(size.width) * size.height < pixels) {
    (widthNext ? size.width : size.height) *= 2;
    widthNext = !widthNext;
  }
  log.Info("[VertexAttributesBaker] pixels: " + std::to_string(pixels) +
           ", width: " + std::to_string(size.width) + ", height: " + std::to_string(size.height));
  return size;
}

Texture2D VertexAttributesBaker::ConvertRenderTextureToTexture2D(const Texture2D& renderTexture) {
  std::vector<float> halves(renderTexture.Floats());
  // Rounding here makes the floats held in memory equal to what half precision can store.
  for (float& f : halves) f = RoundToHalf(f);
  Texture2D t = Texture2D::FromFloats(renderTexture.Width(), renderTexture.Height(),
                                      TextureFormat::RGBA16F, std::move(halves));
  t.SetFilter(FilterMode::Point);
  t.SetWrap(TextureWrapMode::Clamp);
  return t;
}

void VertexAttributesBaker::BakeTextures(Log& log) {
  TextureSize size = GetTexturePOTRect(static_cast<int>(_vertexAttributesList.size()), log);
  // Thrown before any texture is replaced. With the limit of 2048 a side, 2048 x 2048 = 4,194,304
  // records still fit, and one more asks for 4096 x 2048.
  if (size.width > kHalfFloatTextureMaxSize || size.height > kHalfFloatTextureMaxSize)
    throw std::runtime_error(std::to_string(_vertexAttributesList.size()) + " records need a " +
                             std::to_string(size.width) + " x " + std::to_string(size.height) +
                             " texture, larger than phones can sample");
  std::vector<float> position(static_cast<size_t>(size.width) * size.height * 4, 0.0f);
  std::vector<float> normal(position.size(), 0.0f), tangent(position.size(), 0.0f);
  for (size_t r = 0; r < _vertexAttributesList.size(); ++r) {
    const VertexAttributes& a = _vertexAttributesList[r];
    auto put = [&](std::vector<float>& texels, Vector3 v) {
      // Four floats per texel in row order: at width 256, record 300 starts at float 1200, which
      // is texel (44, 1).
      float* p = &texels[r * 4];
      p[0] = v.x, p[1] = v.y, p[2] = v.z, p[3] = 1;
    };
    put(position, a.Position), put(normal, a.Normal), put(tangent, a.Tangent);
  }
  // Texels no record covers stay transparent black, like a cleared render target.
  auto make = [&](std::vector<float>& texels) {
    // Moves the texels out, so each vector can be used for one texture only.
    return std::make_unique<Texture2D>(
        Texture2D::FromFloats(size.width, size.height, TextureFormat::RGBA32F, std::move(texels)));
  };
  _bakedPositionRenderTexture = make(position);
  _bakedNormalRenderTexture = make(normal);
  _bakedTangentRenderTexture = make(tangent);
  _bakedPositionMap =
      std::make_unique<Texture2D>(ConvertRenderTextureToTexture2D(*_bakedPositionRenderTexture));
  _bakedNormalMap =
      std::make_unique<Texture2D>(ConvertRenderTextureToTexture2D(*_bakedNormalRenderTexture));
  _bakedTangentMap =
      std::make_unique<Texture2D>(ConvertRenderTextureToTexture2D(*_bakedTangentRenderTexture));
}

// The half-float maps are separate copies and stay readable afterwards.
void VertexAttributesBaker::Dispose() {
  _bakedPositionRenderTexture.reset();
  _bakedNormalRenderTexture.reset();
  _bakedTangentRenderTexture.reset();
}

std::shared_ptr<Mesh> VertexAttributesBaker::CreateMeshForGPUAnimation(const Mesh& sourceMesh,
                                                                       int uvChannel) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = sourceMesh.name + " (GPU animation)";
  mesh->SetVertices(sourceMesh.Vertices());
  // With uvChannel 0 the indices take the place of the source's first UV set, so copying it would
  // be wasted.
  if (sourceMesh.UvDimension(0) > 0 && uvChannel != 0)
    mesh->SetUvs(0, sourceMesh.Uvs(0), sourceMesh.UvDimension(0));
  std::vector<Vector2> indices(sourceMesh.Vertices().size());
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = {static_cast<float>(i), 0};
  mesh->SetUvs(uvChannel, indices);
  mesh->SetNormals(sourceMesh.Normals());
  mesh->SetTangents(sourceMesh.Tangents());
  mesh->SetColors(sourceMesh.Colors());
  mesh->SetTriangles(sourceMesh.Triangles());
  // The bounds come from the source mesh's vertices, not from the recorded poses.
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace lump
