#pragma once
// One cashed-in victim: who it was and its income weight (the type's weight
// times the victim's multiplier). The victim may already be gone when the
// payment is made; the weight is always there.

#include <cstdint>

#include "victims/victim_base.h"

namespace lump {

struct AbductionData {
  AbductionData(Ref<VictimBase> victim, int32_t incomeWeight)
      : Victim(std::move(victim)), IncomeWeight(incomeWeight) {}
  const Ref<VictimBase> Victim;
  const int32_t IncomeWeight;
};

}  // namespace lump
