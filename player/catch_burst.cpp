/*
 * Animates from the pose captured in Start, computing each step from elapsed fixed time, so
 * nothing accumulates between steps.
 */
#include "player/catch_burst.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace lump {

void CatchBurst::Start() {
  _startTime = world().Time().FixedTime();
  _from = transform().Position();
  _scale = transform().LocalScale();
}

void CatchBurst::FixedUpdate() {
  const float t = std::clamp(
      static_cast<float>((world().Time().FixedTime() - _startTime) / _duration), 0.0f, 1.0f);
  const float eased = 1 - (1 - t) * (1 - t);
  transform().SetPosition(_from + Vector3{0, _rise * eased, 0});
  // The pop lasts the first quarter: with _popScale 1.6 the factor is 1.6 at t 0, 1.3 at 0.125 and
  // 1 from 0.25.
  const float pop = 1 + (_popScale - 1) * std::max(0.0f, 1 - t * 4);
  transform().SetLocalScale(_scale * pop);
  if (TextMesh* text = _text.Get()) text->SetAlpha(1 - t * t);
  if (Camera* camera = Camera::Main(world())) transform().LookAt(camera->transform().Position());
  if (t >= 1) world().Destroy(gameObject());
}

}  // namespace lump
