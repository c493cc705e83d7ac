/*
 * Init puts the three skeletons into their modes and fills the list of bone triples; each fixed
 * step then walks that list, reads the world poses of the two copies and writes the blend to the
 * visible bone. The list runs parent before child, because moving a parent later would carry its
 * already placed children along.
 */
#include "presentation/ragdoll_animation_blender.h"

#include <string>

#include "platform/animation/skeleton.h"
#include "platform/core/mathf.h"
#include "platform/core/world.h"

namespace lump {
namespace {

void Switch(RagdollController* controller, bool ragdoll) {
  if (!controller) return;
  // Must come first: EnabledRagdoll acts on the pairs that Initialize collects.
  controller->Initialize();
  controller->EnabledRagdoll(ragdoll);
}

// Bodies that only follow: kinematic, sensing contacts without pushing.
void MakeFollowers(RagdollController* controller) {
  if (!controller) return;
  controller->EachExec([](Rigidbody& body, Collider& collider) {
    body.SetIsKinematic(true);
    collider.SetIsTrigger(true);
  });
}

}  // namespace

void RagdollAnimationBlender::Init() {
  _transformSyncTargets.clear();
  Switch(_visibleMeshRagdollController.Get(), true);
  Switch(_targetRagdollController.Get(), true);
  Switch(_targetAnimatorRagdollController.Get(), false);
  Transform* visible = _visibleMeshBoneRoot.Get();
  Transform* ragdoll = _targetRagdollBoneRoot.Get();
  Transform* animation = _targetAnimationBoneRoot.Get();
  if (visible && ragdoll && animation) {
    // Pairs the roots as given, whatever their names; AddSyncTargets then enters the visible root
    // again by name.
    _transformSyncTargets.emplace_back(visible, ragdoll, animation);
    AddSyncTargets(*visible);
  }
  // Runs after the switches, since EnabledRagdoll(true) has just made the visible bodies dynamic
  // and solid; the animator it turned off stays off.
  MakeFollowers(_visibleMeshRagdollController.Get());
  MakeFollowers(_targetAnimatorRagdollController.Get());
  world().Log().Info("[RagdollAnimationBlender] Init - sync targets: " +
                     std::to_string(_transformSyncTargets.size()));
}

// Dereferences both copies' roots, so Init calls it only when all three roots are set.
void RagdollAnimationBlender::AddSyncTargets(Transform& visibleBone) {
  _transformSyncTargets.emplace_back(
      &visibleBone, FindBone(*_targetRagdollBoneRoot, visibleBone.gameObject().Name()),
      FindBone(*_targetAnimationBoneRoot, visibleBone.gameObject().Name()));
  for (int i = 0; i < visibleBone.ChildCount(); ++i) AddSyncTargets(visibleBone.GetChild(i));
}

void RagdollAnimationBlender::FixedUpdate() {
  // Clamps a copy, so BlendRate() still returns the value that was set.
  const float rate = Mathf::Clamp01(_blendRate);
  for (const TransformSyncTargets& sync : _transformSyncTargets) {
    Transform* target = sync.TargetTransform.Get();
    Transform* ragdoll = sync.RagdollTransform.Get();
    Transform* animation = sync.AnimationTransform.Get();
    // A copy without the bone is outside what the blend can follow.
    if (!target || !ragdoll || !animation) continue;
    Vector3 from = ragdoll->Position();
    target->SetPositionAndRotation(
        from + (animation->Position() - from) * rate,
        Quaternion::Slerp(ragdoll->Rotation(), animation->Rotation(), rate));
  }
}

}  // namespace lump
