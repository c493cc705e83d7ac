/*
 * Turns a release over the button into a click: its own listeners first, then the UI-wide event.
 */
#include "platform/ui/button.h"

#include "platform/core/world.h"
#include "platform/ui/ui_system.h"

namespace lump {

void Button::OnRelease(bool inside) {
  if (!inside) return;
  _onClick.Raise();
  if (UiSystem* ui = world().Find<UiSystem>()) ui->OnAnyButtonClick().Raise(*this);
}

}  // namespace lump
