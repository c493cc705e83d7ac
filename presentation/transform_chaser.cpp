/*
 * Moves this object after a target through a chaser that holds the position without the offset;
 * the offset is added only when the transform is written. Starting a chase seeds the chaser from
 * where the object stands, and stopping clears the target.
 */
#include "presentation/transform_chaser.h"

#include "platform/core/game_object.h"

namespace lump {

void TransformChaser::Awake() {
  _positionChaser.SetDeltaMultiplier(_chasePositionMultiplier);
  _positionChaser.SetCurrentValue(transform().Position());
}

void TransformChaser::StartChase(Transform* target, Vector3 offset) {
  _positionChaser.SetCurrentValue(transform().Position());
  _currentTargetTransform = target;
  _positionOffset = offset;
  IsEnabledChase = true;
}

void TransformChaser::StopChase() {
  IsEnabledChase = false;
  _currentTargetTransform = nullptr;
}

void TransformChaser::FixedUpdate() {
  Transform* target = _currentTargetTransform.Get();
  if (!IsEnabledChase || !target) return;
  _positionChaser.SetTargetValue(target->Position());
  _positionChaser.Update();
  Vector3 current = _positionChaser.GetCurrentValue();
  Vector3 o = _positionOffset;
  // A locked axis takes the offset alone as its world coordinate, ignoring the target.
  transform().SetPosition({_lockPositionX ? o.x : o.x + current.x,
                           _lockPositionY ? o.y : o.y + current.y,
                           _lockPositionZ ? o.z : o.z + current.z});
}

void TransformChaser::Sync() {
  Transform* target = _currentTargetTransform.Get();
  if (!target) return;
  _positionChaser.Sync(target->Position());
  _positionChaser.Update();
  transform().SetPosition(_positionOffset + _positionChaser.GetCurrentValue());
}

bool TransformChaser::IsSufficientNearest() const {
  Transform* target = _currentTargetTransform.Get();
  if (!target) return false;
  // Compares the chaser's value, not the transform, so the offset does not count as distance.
  // Without a target the answer is false.
  return Vector3::Distance(_positionChaser.GetCurrentValue(), target->Position()) < _positionEps;
}

}  // namespace lump
