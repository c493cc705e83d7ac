#pragma once
// A paper model of a level's pace, for tuning a price sheet before playing
// it: the bot cashes in victims at a steady rate that grows with the size and
// capacity upgrades, is paid their weight times the income value, and buys as
// the bot does (the next level when it can, else the cheapest upgrade under a
// share of the next level's price).

#include <string>

#include "tools/balance/balance_levels.h"

namespace lump::balance {

struct PaceModel {
  float victimsPerSecond = 1;  // cashed in at size and capacity level 1
  float perSizeLevel = 0.1f;   // the rate grows by this share per size level bought
  float perCapacityLevel = 0.1f;
  float upgradeShareOfNextLevel = 0.3f;
};

struct PredictedPace {
  double firstUpgrade = -1;
  double completed = -1;  // < 0: not within the model's hour
};

PredictedPace Predict(const LevelInfo& level, const PaceModel& model);

// tools/balance/model.json: {"casual": {...}, "expert": {...}} with the fields above.
// Throws std::runtime_error naming the file.
PaceModel ReadPaceModel(const std::string& path, const std::string& style);

}  // namespace lump::balance
