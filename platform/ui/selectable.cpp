/*
 * Follows a press from down to up and shows it, or being unusable, as a tint on the target
 * graphic. The pointer methods only set flags and call the hooks; the colour changes when
 * RefreshLook next reads those flags. Being enabled is what keeps it listed with the UiSystem.
 */
#include "platform/ui/selectable.h"

#include "platform/core/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_system.h"

namespace lump {

bool Selectable::IsInteractable() const {
  if (!_interactable || !IsActiveAndEnabled()) return false;
  // Starts at its own object. One enabled group that blocks is enough, and a nearer group cannot
  // lift it.
  for (const Transform* t = &transform(); t; t = t->Parent()) {
    const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
    if (g && g->Enabled() && !g->Interactable()) return false;
  }
  return true;
}

void Selectable::PointerDown(Vector2 screenPoint) {
  _pressed = true;
  _pointerInside = true;
  OnPress(screenPoint);
}

void Selectable::PointerDrag(Vector2 screenPoint, bool inside) {
  _pointerInside = inside;
  OnDrag(screenPoint);
}

void Selectable::PointerUp(Vector2, bool inside) {
  _pressed = false;
  _pointerInside = false;
  // Asked again at release, since it may have been switched off during the press.
  OnRelease(inside && IsInteractable());
}

void Selectable::RefreshLook() {
  Graphic* g = _targetGraphic.Get();
  if (!g) return;
  if (!IsInteractable())
    g->SetStateTint(_disabledColor);
  else
    g->SetStateTint(IsPressed() ? _pressedColor : _normalColor);
}

void Selectable::Awake() {
  if (!_targetGraphic) _targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  if (UiSystem* ui = world().Find<UiSystem>()) ui->Add(*this);
}

// A switched-off selectable leaves its graphic as it would be without it.
void Selectable::OnDisable() {
  _pressed = false;
  _pointerInside = false;
  if (UiSystem* ui = world().Find<UiSystem>()) ui->Remove(*this);
  if (Graphic* g = _targetGraphic.Get()) g->SetStateTint(Color::White());
}

}  // namespace lump
