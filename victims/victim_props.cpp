/*
 * Keeps a prop passive until it is caught, then fixes its world size and takes it out of the
 * physics simulation, while the shared victim logic goes on running.
 */
#include "victims/victim_props.h"

#include "foundation/scene_tags.h"
#include "foundation/vector3_utilities.h"

namespace lump {

bool VictimProps::TryGetComponent(const GameObject& obj, VictimProps*& victimProps) {
  victimProps = obj.CompareTag(SceneTags::kVictimProps) ? obj.GetComponent<VictimProps>() : nullptr;
  return victimProps != nullptr;
}

void VictimProps::Reflect(FieldVisitor& v) {
  VictimBase::Reflect(v);
  v("_meshRenderers", _meshRenderers);
}

void VictimProps::FixedUpdate() {
  BaseFixedUpdate();
  if (!IsCaught()) return;
  const Transform* parent = transform().Parent();
  const Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
  // Repeated each step because the parent's scale may change: caught at 1 under a parent of 4, it
  // gets 0.25.
  transform().SetLocalScale(Vector3Utilities::Divide(_scaleWhenCaught, parentScale));
}

void VictimProps::Freeze() {
  _scaleWhenCaught = transform().LossyScale();
  MarkCaught();
  Body()->SetUseGravity(false);
  // A kinematic body ignores forces and follows its transform.
  Body()->SetIsKinematic(true);
  OwnCollider()->SetIsTrigger(true);
}

void VictimProps::OnWillKill() {
  for (const Ref<MeshRenderer>& renderer : _meshRenderers)
    if (renderer) renderer->SetEnabled(false);
}

}  // namespace lump
