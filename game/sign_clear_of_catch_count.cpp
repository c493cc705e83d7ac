/*
 * Fades a sign's label according to how near the catch count is on screen. Start keeps the label's
 * authored alpha as the value to return to, so it must run before the first LateUpdate. Each
 * LateUpdate then asks IsCountNear for the target and moves the alpha part of the way there.
 */
#include "game/sign_clear_of_catch_count.h"

#include <algorithm>
#include <cmath>

#include "foundation/find_tagged.h"
#include "foundation/scene_tags.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "player/player.h"

namespace lump {

void SignClearOfCatchCount::Start() {
  if (_label) _shownAlpha = _label->Alpha();
}

void SignClearOfCatchCount::LateUpdate() {
  TextMesh* label = _label.Get();
  if (!label) return;
  const float target = IsCountNear() ? _fadedAlpha : _shownAlpha;
  // At the default rate of 8, a 0.02 s frame covers 0.16 of the remaining way. The cap keeps a
  // frame longer than 0.125 s from overshooting the target.
  const float step = std::min(1.0f, _fadeRate * world().Time().DeltaTime());
  label->SetAlpha(label->Alpha() + (target - label->Alpha()) * step);
}

bool SignClearOfCatchCount::IsCountNear() const {
  const Player* player = FindTagged<Player>(world(), SceneTags::kPlayer);
  const Camera* camera = Camera::Main(world());
  const Transform* count = player ? player->CatchCountRoot() : nullptr;
  if (!count || !camera) return false;
  const Vector3 a = camera->WorldToScreenPoint(count->Position());
  const Vector3 b = camera->WorldToScreenPoint(_label->transform().Position());
  // A point at or behind the camera has no usable screen position, so the label stays shown.
  if (a.z <= 0 || b.z <= 0) return false;
  const float reach = _clearance * static_cast<float>(camera->PixelHeight());
  return std::hypot(a.x - b.x, a.y - b.y) < reach;
}

}  // namespace lump
