#pragma once
// The first-run hint: a hand swinging over the stage with "Drag to move",
// shown on a fresh save until the lump's first steering drag. The hint's
// end is kept in the preferences store ("HINT_DONE": "1"), so the next
// start goes without it. While a level is not played the hint steps aside.
// Shows "hint: showing|done" on the status board.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/rect_transform.h"

namespace lump {

class OnboardingHint final : public Behaviour {
  LUMP_COMPONENT(OnboardingHint)

 public:
  static constexpr const char* kPrefsKey = "HINT_DONE";

  void Reflect(FieldVisitor& v) override {
    v("_root", _root);
    v("_hand", _hand);
    v("_swing", _swing);
    v("_swingPeriod", _swingPeriod);
  }
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  bool IsShowing() const { return _isShowing; }

 private:
  void Finish();
  void ShowStatus();

  Ref<GameObject> _root;  // the hand and its label
  Ref<RectTransform> _hand;
  float _swing = 150;         // canvas units either side of where the hand was laid out
  float _swingPeriod = 1.6f;  // seconds for one swing there and back
  Vector2 _handHome;
  bool _isShowing = false;
};

}  // namespace lump
