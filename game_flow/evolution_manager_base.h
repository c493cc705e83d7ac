#pragma once
// What the game flow asks of the economy, which sits above it: the shared
// save record at start, the reset of money and upgrades when the next level
// begins, and the event that clears a level once the next level is bought.
// The economy's InfiniteEvolutionManager is the one implementation.

#include <cstdint>
#include <memory>

#include "game_flow/save_data.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"

namespace lump {

class EvolutionManagerBase : public Behaviour {
 public:
  static const char* TypeName() { return "EvolutionManagerBase"; }

  // Keeps the run's one save record; called once, at the game's start.
  virtual void Prepare(std::shared_ptr<SaveData> saveData) = 0;
  // Moves the record to `levelIndex` with money 0 and every upgrade at 1, and stores it.
  virtual void NextLevel(int32_t levelIndex) = 0;

  // Opens the shop while a level is played and closes it otherwise: a closed shop's
  // buttons buy nothing.
  virtual void SetShopOpen(bool isOpen) = 0;

  // Raised once per level initialisation, when the next level is bought. The price is
  // taken from the record before it is raised and stored once its handlers have run, so
  // a handler that moves the record on stores both in one save.
  Event<> OnBuyNextLevelAuthority;
};

}  // namespace lump
