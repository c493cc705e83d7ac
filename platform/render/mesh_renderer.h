#pragma once
// Draws its object's MeshFilter mesh with a shared material. Per-renderer
// values go into a property block instead of a material copy, so thousands
// of renderers with their own colours still share one instanced draw:
//
//   renderer.GetPropertyBlock(_block);
//   _block.SetColor(kBaseColor, colour);
//   renderer.SetPropertyBlock(_block);

#include <cstdint>
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/render/material.h"

namespace lump {

class RenderSystem;
struct RenderBatch;

class MeshRenderer final : public Behaviour {
  LUMP_COMPONENT(MeshRenderer)

 public:
  const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
  void SetSharedMaterial(std::shared_ptr<Material> material);

  // Copies the renderer's overrides into `out` (empty when it has none).
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _block; }
  void SetPropertyBlock(const MaterialPropertyBlock& block) {
    _block = block;
    ++_blockWrites;
  }
  // Counts SetPropertyBlock calls, so a writer can tell that the block still
  // holds what it set last and skip writing the same values again.
  uint64_t PropertyBlockWrites() const { return _blockWrites; }
  bool HasPropertyBlock() const { return !_block.IsEmpty(); }

  void Reflect(FieldVisitor& v) override { v("material", _material); }
  void OnEnable() override;
  void OnDisable() override;

  // The mesh or material changed: the renderer moves to another batch.
  void MarkBatchDirty();

 private:
  friend class RenderSystem;

  std::shared_ptr<Material> _material;
  MaterialPropertyBlock _block;
  uint64_t _blockWrites = 0;
  RenderSystem* _system = nullptr;  // set while registered
  int _systemIndex = -1;
  RenderBatch* _batch = nullptr;
  bool _batchDirty = false;
};

}  // namespace lump
