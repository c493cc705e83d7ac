#include "platform/ui/button.h"

namespace lump {

void Button::OnRelease(bool inside) {
  if (inside) _onClick.Raise();
}

}  // namespace lump
