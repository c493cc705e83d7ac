/*
 * Writes a texel-centre coordinate for each vertex into a UV channel of the object's own mesh
 * copy, and leaves the object as it was when there is no mesh or the channel is invalid.
 */
#include "gpu_animation/vertex_idx_to_uv.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/mesh_filter.h"

namespace lump {

// The mesh is copied first: the shared one belongs to every object using it.
void VertexIdxToUv::Start() {
  MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->SharedMesh()) return;
  if (channel < 0 || channel >= Mesh::kUvChannels) {
    world().Log().Error("[VertexIdxToUv] channel " + std::to_string(channel) + " of " +
                        gameObject().Name() + " is not a UV channel (0..3)");
    return;
  }
  auto own = std::make_shared<Mesh>(*filter->SharedMesh());
  int count = own->VertexCount();
  int p = 1;
  while (p < count) p *= 2;
  std::vector<Vector2> uv(static_cast<size_t>(count));
  // Three vertices give p = 4 and u = 0.125, 0.375 and 0.625, the centres of the first three of
  // four texels.
  for (int i = 0; i < count; ++i)
    uv[static_cast<size_t>(i)] = {(static_cast<float>(i) + 0.5f) / static_cast<float>(p), 0};
  own->SetUvs(channel, uv);
  filter->SetSharedMesh(own);
}

}  // namespace lump
