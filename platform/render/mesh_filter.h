/*
 * Keeps the mesh as a shared reference that Reflect exposes as "mesh". Awake calls NotifyRenderer,
 * so that step also runs for a mesh that did not come through SetSharedMesh.
 */
#pragma once
// Holds the mesh its object's MeshRenderer draws.

#include <memory>

#include "platform/core/component.h"
#include "platform/render/mesh.h"

namespace lump {

class MeshFilter final : public Component {
  LUMP_COMPONENT(MeshFilter)

 public:
  const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);

  void Reflect(FieldVisitor& v) override { v("mesh", _mesh); }
  void Awake() override { NotifyRenderer(); }
  void OnDestroy() override;

 private:
  void NotifyRenderer();

  std::shared_ptr<Mesh> _mesh;
};

}  // namespace lump
