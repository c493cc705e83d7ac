#pragma once

#include <limits>

#include "platform/core/behaviour.h"
#include "platform/ui/graphic.h"

namespace lump {

// The pop of one result image: from its base scale up to the target scale
// and back again, by the edge times, eased out; hidden until begun. Hiding
// and showing switch the image's object, so its labels go with it.
class LevelResultUIAnimation final : public Behaviour {
  LUMP_COMPONENT(LevelResultUIAnimation)

 public:
  void Reflect(FieldVisitor& v) override {
    v("levelCompleteImg", levelCompleteImg);
    v("baseScale", baseScale);
    v("targetScale", targetScale);
    v("scaleInEdgeIn", scaleInEdgeIn);
    v("scaleInEdgeOut", scaleInEdgeOut);
    v("scaleOutEdgeIn", scaleOutEdgeIn);
    v("scaleOutEdgeOut", scaleOutEdgeOut);
  }

  void Update() override;

  void Init();
  void BeginAnimation();
  bool IsPlayingAnim() const;
  // The image's scale at `t` seconds after the animation began.
  float ScaleAt(double t) const;

 private:
  void SetShown(bool shown);

  Ref<Graphic> levelCompleteImg;
  float baseScale = 1;
  float targetScale = 2;
  float scaleInEdgeIn = 0;
  float scaleInEdgeOut = 0.2f;
  float scaleOutEdgeIn = 0.3f;
  float scaleOutEdgeOut = 0.5f;
  double startTime = std::numeric_limits<double>::infinity();
};

}  // namespace lump
