#pragma once
// Freezes a skinned mesh's pose into a static mesh once, on the first fixed
// step more than `_delay` seconds after creation, and shows it through a
// mesh filter.

#include "platform/animation/skinned_mesh_renderer.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/mesh_filter.h"

namespace lump {

class BakeSkinnedMesh final : public Behaviour {
  LUMP_COMPONENT(BakeSkinnedMesh)

 public:
  void Reflect(FieldVisitor& v) override {
    v("_skinnedMeshRenderer", _skinnedMeshRenderer);
    v("_meshFilter", _meshFilter);
    v("_delay", _delay);
  }
  void Awake() override;
  void FixedUpdate() override;
  bool HasBaked() const { return _baked; }

 private:
  Ref<SkinnedMeshRenderer> _skinnedMeshRenderer;
  Ref<MeshFilter> _meshFilter;
  float _delay = 0;
  float _startTime = 0;
  bool _baked = false;
};

}  // namespace lump
