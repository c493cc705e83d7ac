/*
 * Waits out a delay in fixed time, then bakes the skinned mesh's current pose into a new mesh for
 * the filter, once.
 */
#include "gpu_animation/bake_skinned_mesh.h"

#include "platform/core/world.h"

namespace lump {

void BakeSkinnedMesh::Awake() {
  _startTime = static_cast<float>(world().Time().FixedTime());
}

void BakeSkinnedMesh::FixedUpdate() {
  if (_baked) return;
  float now = static_cast<float>(world().Time().FixedTime());
  if (now - _startTime <= _delay) return;
  SkinnedMeshRenderer* skinned = _skinnedMeshRenderer.Get();
  MeshFilter* filter = _meshFilter.Get();
  // Not marked as baked, so the next step tries again.
  if (!skinned || !filter) return;
  auto mesh = std::make_shared<Mesh>();
  skinned->BakeMesh(*mesh);
  filter->SetSharedMesh(std::move(mesh));
  _baked = true;
}

}  // namespace lump
