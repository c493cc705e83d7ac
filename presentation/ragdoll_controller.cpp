/*
 * Keeps two flat lists, bodies and colliders, which Initialize gathers and EachExec walks in step;
 * EnabledRagdoll switches the physics side through that walk. Without a prior Initialize the lists
 * are empty, and EnabledRagdoll changes only the animator and the flag.
 */
#include "presentation/ragdoll_controller.h"

#include <algorithm>
#include <string>

#include "platform/core/world.h"

namespace lump {
namespace {

// An object's own components go in before those of its children, so both lists follow the same
// bone order.
template <class T>
void CollectDepthFirst(Transform& t, std::vector<Ref<T>>& out) {
  std::vector<T*> own;
  t.gameObject().GetComponents<T>(own);
  for (T* c : own) out.emplace_back(c);
  for (int i = 0; i < t.ChildCount(); ++i) CollectDepthFirst(t.GetChild(i), out);
}

}  // namespace

void RagdollController::Initialize() {
  _rigidbodies.clear();
  _colliders.clear();
  CollectDepthFirst(transform(), _rigidbodies);
  CollectDepthFirst(transform(), _colliders);
  if (_rigidbodies.size() != _colliders.size())
    world().Log().Warning("[RagdollController] Initialize - " +
                          std::to_string(_rigidbodies.size()) + " bodies but " +
                          std::to_string(_colliders.size()) + " colliders on " +
                          gameObject().Name() + ": only the first pairs switch");
}

void RagdollController::EachExec(const std::function<void(Rigidbody&, Collider&)>& func) {
  size_t pairs = std::min(_rigidbodies.size(), _colliders.size());
  // An empty reference skips its pair without shifting the later ones.
  for (size_t i = 0; i < pairs; ++i)
    if (_rigidbodies[i] && _colliders[i]) func(*_rigidbodies[i], *_colliders[i]);
}

void RagdollController::EnabledRagdoll(bool flag) {
  EachExec([flag](Rigidbody& body, Collider& collider) {
    body.SetIsKinematic(!flag);
    collider.SetIsTrigger(!flag);
  });
  if (Animator* animator = _animator.Get()) animator->SetEnabled(!flag);
  _isRagdoll = flag;
}

}  // namespace lump
