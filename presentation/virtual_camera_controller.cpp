/*
 * Awake points the camera at the two proxies and puts these on their targets; from then on
 * FixedUpdate moves only the proxies. Each pair of target and proxy has its own chaser and is
 * skipped while either of the two is null.
 */
#include "presentation/virtual_camera_controller.h"

#include "platform/core/game_object.h"

namespace lump {

void VirtualCameraController::Awake() {
  if (VirtualCamera* camera = _virtualCamera.Get()) {
    camera->SetFollow(_realFollowTarget.Get());
    camera->SetLookAt(_realLookAtTarget.Get());
  }
  Snap(_followTarget.Get(), _realFollowTarget.Get(), _followPositionChaser);
  Snap(_lookAtTarget.Get(), _realLookAtTarget.Get(), _lookAtPositionChaser);
}

void VirtualCameraController::FixedUpdate() {
  Chase(_followTarget.Get(), _realFollowTarget.Get(), _followPositionChaser,
        _followChaserDeltaMultiplier);
  Chase(_lookAtTarget.Get(), _realLookAtTarget.Get(), _lookAtPositionChaser,
        _lookAtChaserDeltaMultiplier);
}

// Only the targets change here, so the proxies glide over in later fixed steps; null leaves them
// where they are.
void VirtualCameraController::Stop(Transform* target) {
  _followTarget = target;
  _lookAtTarget = target;
}

void VirtualCameraController::Snap(Transform* target, Transform* proxy,
                                   TargetValueChaserV3& chaser) {
  if (!target || !proxy) return;
  proxy->SetPosition(target->Position());
  chaser.Sync(target->Position());
  chaser.Update();
}

void VirtualCameraController::Chase(Transform* target, Transform* proxy,
                                    TargetValueChaserV3& chaser, float multiplier) {
  if (!target || !proxy) return;
  // Handed over at every step, so a changed multiplier counts from the next one.
  chaser.SetDeltaMultiplier(multiplier);
  chaser.SetTargetValue(target->Position());
  chaser.Update();
  proxy->SetPosition(chaser.GetCurrentValue());
}

}  // namespace lump
