#pragma once
// Coarser meshes for its object's MeshRenderer, drawn in place of the
// MeshFilter's mesh once the object looks small on screen: a far crowd then
// runs a fraction of the vertices of a near one. Each level gives its mesh
// and the screen height (the object's bounding sphere's diameter as a part of
// the screen's height) below which it takes over from the level before;
// heights fall from level to level. The shadow map draws the last, cheapest
// level. The meshes must look like the filter's and share its material:
//
//   { "type": "LodGroup", "coarser": [
//       { "mesh": {"asset": "baked/Human/HumanLod1.mesh"}, "belowScreenHeight": 0.12 },
//       { "mesh": {"asset": "baked/Human/HumanLod2.mesh"}, "belowScreenHeight": 0.05 } ] }

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/mesh.h"

namespace lump {

struct MeshLod {
  std::shared_ptr<Mesh> mesh;
  float belowScreenHeight = 0;

  bool operator==(const MeshLod&) const = default;
  void Reflect(FieldVisitor& v) {
    v("mesh", mesh);
    v("belowScreenHeight", belowScreenHeight);
  }
};

class LodGroup final : public Component {
  LUMP_COMPONENT(LodGroup)

 public:
  const std::vector<MeshLod>& Coarser() const { return _coarser; }
  void SetCoarser(std::vector<MeshLod> levels);

  void Reflect(FieldVisitor& v) override { v("coarser", _coarser); }
  void Awake() override { NotifyRenderer(); }
  void OnDestroy() override;

 private:
  void NotifyRenderer();

  std::vector<MeshLod> _coarser;
};

}  // namespace lump
