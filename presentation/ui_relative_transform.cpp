/*
 * Place reads the screen size anew on each call, so a resize shows at the next Update; 0.5 of a
 * width of 1920 gives x = 960.
 */
#include "presentation/ui_relative_transform.h"

#include "platform/core/world.h"
#include "platform/render/render_system.h"

namespace lump {

void UIRelativeTransform::Place() {
  RectTransform* rect = _rectTransform.Get();
  auto* render = world().Find<RenderSystem>();
  if (!rect || !render) return;
  rect->SetPosition({_posLeftPercentage * static_cast<float>(render->ScreenWidth()),
                     _posTopPercentage * static_cast<float>(render->ScreenHeight())});
}

}  // namespace lump
