/*
 * Forwards the IK passes of the animator found on its own object; without an animator nothing is
 * subscribed.
 */
#include "presentation/animator_event_handlers_broadcast.h"

#include "platform/core/game_object.h"

namespace lump {

void AnimatorEventHandlersBroadcast::Awake() {
  if (Animator* animator = gameObject().GetComponent<Animator>())
    _onAnimatorIK = animator->OnAnimatorIK.Subscribe([this](int layer) {
      // Tested at each pass, so the handler may be set or cleared after Awake.
      if (OnAnimatorIKHandler) OnAnimatorIKHandler(layer);
    });
}

}  // namespace lump
