#pragma once
// A loose prop on the stage (a crate, a barrel, a bench): a victim that
// lies where it was spawned until the lump carries it away.

#include <vector>

#include "platform/render/mesh_renderer.h"
#include "victims/victim_base.h"

namespace lump {

class VictimProps final : public VictimBase {
  LUMP_COMPONENT(VictimProps)

 public:
  // The prop on `obj`, only when `obj` carries the tag "VictimProps".
  static bool TryGetComponent(const GameObject& obj, VictimProps*& victimProps);

  void Reflect(FieldVisitor& v) override;
  void Awake() override { ManualAwake(lump::VictimType::Props); }
  void FixedUpdate() override;
  void Freeze() override;

 protected:
  void OnWillKill() override;

 private:
  std::vector<Ref<MeshRenderer>> _meshRenderers;
  Vector3 _scaleWhenCaught = Vector3::One();
};

}  // namespace lump
