#pragma once
// A button: a press that lifts over it again is a click, and a click calls
// the listeners in the order they were added (from the UI's event
// processing at the start of the frame). A button that cannot be used
// still takes the press, so it never falls through to what lies below.
//
//   _retryButton->OnClick().Add([this] { _isClickedRetryButton = true; });

#include "platform/core/event.h"
#include "platform/ui/selectable.h"

namespace lump {

class Button final : public Selectable {
  LUMP_COMPONENT(Button)

 public:
  Event<>& OnClick() { return _onClick; }

  void Reflect(FieldVisitor& v) override { ReflectSelectable(v); }

 protected:
  void OnRelease(bool inside) override;

 private:
  Event<> _onClick;
};

}  // namespace lump
