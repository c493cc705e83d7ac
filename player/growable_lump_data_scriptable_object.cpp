/*
 * Chains range checks over the authored growth numbers and returns the text they yield. Scales
 * must be above zero, since the lump divides by ScaleBase to get its size rate, while steps and
 * speeds may be zero.
 */
#include "player/growable_lump_data_scriptable_object.h"

#include "platform/assets/data_checks.h"

namespace lump {

std::string GrowableLumpDataScriptableObject::Problem(ResourceStore&) const {
  // AbsorptionNumBase starts at 0 in the class but has to be at least 1 here, so an asset must set
  // it.
  return DataChecks()
      .Above("ScaleBase", ScaleBase, 0)
      .AtLeast("ScaleStepBase", ScaleStepBase, 0)
      .AtLeast("SpeedBase.x", SpeedBase.x, 0)
      .AtLeast("SpeedBase.y", SpeedBase.y, 0)
      .AtLeast("SpeedBase.z", SpeedBase.z, 0)
      .AtLeast("SpeedStepBase", SpeedStepBase, 0)
      .AtLeast("AbsorptionNumBase", AbsorptionNumBase, 1)
      .AtLeast("AbsorptionNumStep", AbsorptionNumStep, 0)
      .Above("AbsorptionNumTextScaleBase", AbsorptionNumTextScaleBase, 0)
      .AtLeast("AbsorptionNumTextScaleMultiplier", AbsorptionNumTextScaleMultiplier, 0)
      .Problem();
}

}  // namespace lump
