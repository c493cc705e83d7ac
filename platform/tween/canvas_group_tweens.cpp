#include "platform/tween/canvas_group_tweens.h"

#include "platform/core/world.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/canvas_group.h"

namespace lump {

std::shared_ptr<Tween> Fade(CanvasGroup& group, float to, float duration, Ease ease) {
  // The tween holds a weak reference to the group, so the raw pointer here
  // is only used while the group is alive.
  CanvasGroup* g = &group;
  return group.world().Require<TweenSystem>().To(
      group, [g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, to, duration, ease);
}

Routine WaitForCompletion(std::shared_ptr<Tween> tween) {
  while (tween && tween->IsActive()) co_await NextFrame{};
}

}  // namespace lump
