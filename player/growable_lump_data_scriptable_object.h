#pragma once
// How the lump grows with its upgrades: scale, speed and catch capacity at
// level 1 and what each level above adds.

#include <cstdint>

#include "platform/assets/asset.h"

namespace lump {

class GrowableLumpDataScriptableObject final : public ScriptableObject {
  LUMP_SCRIPTABLE_OBJECT(GrowableLumpDataScriptableObject)

 public:
  // A lump that cannot be seen or catch (a scale or capacity of zero or less), or runs
  // backwards (a negative speed or step), is a load error naming the field.
  std::string Problem(ResourceStore&) const override;

  void Reflect(FieldVisitor& v) override {
    v("ScaleBase", ScaleBase);
    v("ScaleStepBase", ScaleStepBase);
    v("SpeedBase", SpeedBase);
    v("SpeedStepBase", SpeedStepBase);
    v("AbsorptionNumBase", AbsorptionNumBase);
    v("AbsorptionNumStep", AbsorptionNumStep);
    v("AbsorptionNumTextScaleBase", AbsorptionNumTextScaleBase);
    v("AbsorptionNumTextScaleMultiplier", AbsorptionNumTextScaleMultiplier);
  }

  float ScaleBase = 1;
  float ScaleStepBase = 0;
  Vector3 SpeedBase;
  float SpeedStepBase = 0;
  int32_t AbsorptionNumBase = 0;
  int32_t AbsorptionNumStep = 0;
  float AbsorptionNumTextScaleBase = 1;
  float AbsorptionNumTextScaleMultiplier = 0;
};

}  // namespace lump
