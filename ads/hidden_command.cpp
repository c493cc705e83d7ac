#include "ads/hidden_command.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"

namespace lump {

// No run of taps spells spaces, so a missing pass word never matches.
void HiddenCommand::Awake() {
  if (password.empty()) password = std::string(9, ' ');
  word = std::string(password.size(), ' ');
}

void HiddenCommand::OnEnable() {
  if (UiSystem* ui = world().Find<UiSystem>()) ui->Events().AddObserver(*this);
}

void HiddenCommand::OnDisable() {
  if (UiSystem* ui = world().Find<UiSystem>()) ui->Events().RemoveObserver(*this);
}

Camera* HiddenCommand::EventCamera() const {
  if (Camera* c = camera.Get()) return c;
  RenderSystem* render = world().Find<RenderSystem>();
  return render ? render->MainCamera() : nullptr;
}

// Only the moment the pointer goes down counts: holding or lifting does not.
void HiddenCommand::Probe(const PointerEventData& pointer) {
  const bool held = pointer.eligibleForClick;
  if (!down && held) Tap(pointer.position);
  down = held;
}

// A tap outside the grid (on the right or top edge, say) changes nothing.
void HiddenCommand::Tap(Vector2 position) {
  const Vector2 screen = UiScreenOf(world()).size;
  const int column = static_cast<int>(std::floor(position.x * 3 / screen.x));
  const int row = static_cast<int>(std::floor(position.y * 3 / screen.y));
  if (column < 0 || column > 2 || row < 0 || row > 2) return;
  word.erase(0, 1);
  word.push_back(static_cast<char>('1' + row * 3 + column));
  if (word == password && onMatch) onMatch();
}

}  // namespace lump
