#pragma once
// Drives a visible skeleton from two copies of it, bone by bone: a
// simulated ragdoll copy and an animated copy. At a blend rate of 0 the
// visible bones sit on the ragdoll's, at 1 on the animation's, in between
// on the straight line and the shortest turn between them. Both copies hold
// a bone of every name of the visible skeleton.

#include <vector>

#include "presentation/ragdoll_controller.h"

namespace lump {

class RagdollAnimationBlender final : public Behaviour {
  LUMP_COMPONENT(RagdollAnimationBlender)

 public:
  struct TransformSyncTargets {
    TransformSyncTargets(Transform* target, Transform* ragdoll, Transform* animation)
        : TargetTransform(target), RagdollTransform(ragdoll), AnimationTransform(animation) {}
    Ref<Transform> TargetTransform;
    Ref<Transform> RagdollTransform;
    Ref<Transform> AnimationTransform;
  };

  // Switches the three controllers (visible and simulated copy ragdolled,
  // animated copy animated), pairs the bones by name and makes the visible
  // and animated copies' bodies kinematic triggers. Runs at start.
  void Init();
  float BlendRate() const { return _blendRate; }
  void SetBlendRate(float rate) { _blendRate = rate; }
  const std::vector<TransformSyncTargets>& SyncTargets() const { return _transformSyncTargets; }

  void Start() override { Init(); }
  void FixedUpdate() override;

  void Reflect(FieldVisitor& v) override {
    v("_visibleMeshRagdollController", _visibleMeshRagdollController);
    v("_visibleMeshBoneRoot", _visibleMeshBoneRoot);
    v("_targetRagdollController", _targetRagdollController);
    v("_targetRagdollBoneRoot", _targetRagdollBoneRoot);
    v("_targetAnimator", _targetAnimator);
    v("_targetAnimatorRagdollController", _targetAnimatorRagdollController);
    v("_targetAnimationBoneRoot", _targetAnimationBoneRoot);
    v("_blendRate", _blendRate);
  }

 private:
  void AddSyncTargets(Transform& visibleBone);

  Ref<RagdollController> _visibleMeshRagdollController;
  Ref<Transform> _visibleMeshBoneRoot;
  Ref<RagdollController> _targetRagdollController;
  Ref<Transform> _targetRagdollBoneRoot;
  Ref<Animator> _targetAnimator;
  Ref<RagdollController> _targetAnimatorRagdollController;
  Ref<Transform> _targetAnimationBoneRoot;
  float _blendRate = 0;
  std::vector<TransformSyncTargets> _transformSyncTargets;
};

}  // namespace lump
