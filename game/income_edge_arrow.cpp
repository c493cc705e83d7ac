/*
 * Each late update projects the income area onto the screen, and TryPlace both decides whether an
 * arrow is wanted and moves it; its answer goes straight to SetShown. The last direction and shown
 * state are remembered, so the sprite and the status line are written only on a change.
 */
#include "game/income_edge_arrow.h"

#include <algorithm>
#include <cmath>

#include "foundation/find_tagged.h"
#include "foundation/scene_tags.h"
#include "platform/core/mathf.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "player/income_bounds.h"
#include "player/player.h"

namespace lump {

void IncomeEdgeArrow::LateUpdate() {
  SetShown(TryPlace());
}

// Puts the arrow where the line from the area's middle toward the income area leaves the
// area; false when there is nothing to point at.
bool IncomeEdgeArrow::TryPlace() {
  const Player* player = FindTagged<Player>(world(), SceneTags::kPlayer);
  const IncomeBounds* income = FindTagged<IncomeBounds>(world(), SceneTags::kIncomeBounds);
  Camera* camera = Camera::Main(world());
  if (!_area || !_arrow || !camera || !player || !income || !player->IsCatchableLimit() ||
      player->IsFailed())
    return false;
  const Rect area = _area->ScreenRect();
  const Vector3 p = camera->WorldToScreenPoint(income->transform().Position());
  const Vector2 centre = area.Center();
  // Behind the camera the projection mirrors: point the other way.
  Vector2 toward{p.x - centre.x, p.y - centre.y};
  if (p.z <= 0) toward = toward * -1.0f;
  const bool inView = p.z > 0 && area.Contains({p.x, p.y});
  const float length = toward.Magnitude();
  if (inView || length < 1e-3f) return false;
  const Vector2 half = area.Size() * 0.5f - Vector2{_edgeInset, _edgeInset};
  // The smaller ratio is the side the line meets first. With half (200, 230) and toward (400, 115)
  // the ratios are 0.5 and 2, so the arrow sits at (200, 57.5) from the centre. The floor avoids
  // dividing by zero on a straight line.
  const float reach = std::min(half.x / std::max(std::abs(toward.x), 1e-3f),
                               half.y / std::max(std::abs(toward.y), 1e-3f));
  _arrow->SetPosition(centre + toward * reach);
  const float angle = std::atan2(toward.y, toward.x);
  // Eighths of a turn; adding 8 keeps the index from going negative: straight down rounds to -2
  // and becomes 6.
  const int direction = (static_cast<int>(std::lround(angle / (Mathf::PI / 4))) + 8) % 8;
  if (direction != _direction && _image && direction < static_cast<int>(_directionSprites.size())) {
    _direction = direction;
    _image->SetSprite(_directionSprites[direction]);
  }
  return true;
}

void IncomeEdgeArrow::SetShown(bool shown) {
  // Set before the early return, so an image the scene left enabled is hidden on the first call.
  if (_image) _image->SetEnabled(shown);
  if (shown == _isShown) return;
  _isShown = shown;
  world().Status().Set("arrow", shown ? "shown" : "hidden");
}

}  // namespace lump
