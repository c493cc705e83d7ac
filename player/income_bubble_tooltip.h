#pragma once
// One "$amount" bubble shown after a cash-in: it drifts along an authored
// path, fades out and destroys itself. With a count-up time it counts from
// $0 to the amount over that time, so one bubble tells the whole cash-in.

#include <optional>

#include "foundation/timer.h"
#include "platform/core/animation_curve.h"
#include "platform/render/text_mesh.h"

namespace lump {

class IncomeBubbleTooltip final : public Behaviour {
  LUMP_COMPONENT(IncomeBubbleTooltip)

 public:
  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate() override;

  void StartAnimation(int32_t priceValue);

 private:
  Ref<TextMesh> _textMeshPro;
  AnimationCurve _fadeAnimationCurve;
  float _fadeAnimationDuration = 1;
  AnimationCurve _moveAnimationCurve;
  float _moveAnimationDuration = 1;
  Vector3 _moveFromPosition;
  Vector3 _moveToPosition;
  std::optional<Timer> _fadeAnimationTimer;
  std::optional<Timer> _moveAnimationTimer;
  Vector3 _initialWorldPosition;
  bool _isTextEnabled = false;
  float _countUpDuration = 0;  // seconds; 0 shows the amount at once
  int32_t _amount = 0;
  int32_t _shownAmount = -1;
  double _startTime = 0;

  void ShowCount();
};

}  // namespace lump
