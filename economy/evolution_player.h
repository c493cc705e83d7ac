#pragma once
// What the economy drives on the level's lump: its size and catch capacity
// from the upgrade levels, an income bubble for each payment, and the
// abductions it is paid for. The level hands the manager its lump through
// this, so the economy's rules can be exercised without a physics stage.

#include <cstdint>
#include <functional>

#include "platform/core/event.h"

namespace lump {

class IEvolutionPlayer {
 public:
  using AbductionHandler = std::function<void(int32_t incomeWeight)>;

  virtual ~IEvolutionPlayer() = default;
  virtual void SizeUp(int32_t level) = 0;
  virtual void UpdateCatchableVictimCount(int32_t level) = 0;
  virtual void OnIncome(int32_t price) = 0;
  // `handler` gets the income weight of each abduction, in order, while the
  // subscription lasts.
  virtual Subscription SubscribeAbductions(AbductionHandler handler) = 0;
};

}  // namespace lump
