#pragma once
// Switches a character's bone hierarchy between animated and simulated.
// Animated: every body kinematic, every collider a trigger, the animator on
// (the bones follow the clip and only sense contacts). Simulated: bodies
// dynamic, colliders solid, the animator off, so the joints and gravity
// take the bones.

#include <functional>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace lump {

class RagdollController final : public Behaviour {
  LUMP_COMPONENT(RagdollController)

 public:
  // Collects the bodies and the colliders of the object and everything
  // below it, depth first, in the same order: body i pairs with collider i.
  // A hierarchy whose counts differ is reported; only the pairs it has are
  // switched.
  void Initialize();
  void EnabledRagdoll(bool flag);
  void EachExec(const std::function<void(Rigidbody&, Collider&)>& func);

  Rigidbody* RootRigidbody() const { return _rootRigidbody.Get(); }
  const std::vector<Ref<Rigidbody>>& Rigidbodies() const { return _rigidbodies; }
  const std::vector<Ref<Collider>>& Colliders() const { return _colliders; }
  bool IsRagdoll() const { return _isRagdoll; }

  void Reflect(FieldVisitor& v) override {
    v("_animator", _animator);
    v("_rootRigidbody", _rootRigidbody);
  }

 private:
  Ref<Animator> _animator;
  Ref<Rigidbody> _rootRigidbody;
  std::vector<Ref<Rigidbody>> _rigidbodies;
  std::vector<Ref<Collider>> _colliders;
  bool _isRagdoll = false;
};

}  // namespace lump
