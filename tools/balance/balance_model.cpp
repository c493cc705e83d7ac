/*
 * Simulates an hour of play on one level in small time steps and reads the parameters for it from
 * JSON. Each step earns money at the current rate, then tries to finish the level, and only then
 * considers one upgrade, whose new level raises the earnings of later steps.
 */
#include "tools/balance/balance_model.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace lump::balance {

namespace {

constexpr double kStep = 0.1;
constexpr double kHorizon = 3600;

// Points into the caller's LevelInfo, which must outlive it. Levels count from 1, the unbought
// state.
struct Upgrade {
  const PriceLine* line;
  int level = 1;
  int32_t Price() const { return PriceAt(*line, level); }
  bool CanRise() const { return level < line->maxLevel; }
};

}  // namespace

PredictedPace Predict(const LevelInfo& level, const PaceModel& model) {
  const int crowd = level.humans + level.props;
  // The mean income weight of a victim: 10 humans of weight 10 and no props give 10. An empty
  // crowd earns nothing instead of dividing by zero.
  const float weight =
      crowd > 0 ? (level.humans * level.humanWeight + level.props * level.propsWeight) / crowd : 0;
  Upgrade size{&level.size}, capacity{&level.capacity}, income{&level.income};
  Upgrade* upgrades[] = {&size, &capacity, &income};
  PredictedPace pace;
  double money = 0;
  for (double t = 0; t < kHorizon; t += kStep) {
    const double rate = model.victimsPerSecond * (1 + model.perSizeLevel * (size.level - 1)) *
                        (1 + model.perCapacityLevel * (capacity.level - 1));
    money += rate * weight * PriceAt(level.incomeValue, income.level) * kStep;
    if (money >= level.nextLevelPrice) {
      pace.completed = t;
      return pace;
    }
    Upgrade* cheapest = nullptr;
    // The strict comparison lets the earlier entry win a tie, so equal prices are bought in the
    // order size, capacity, income.
    for (Upgrade* upgrade : upgrades)
      if (upgrade->CanRise() && (!cheapest || upgrade->Price() < cheapest->Price()))
        cheapest = upgrade;
    // With a share of 0.3 and a next level at $1000, upgrades above about $300 are passed over and
    // the money is saved.
    if (!cheapest || money < cheapest->Price() ||
        cheapest->Price() > model.upgradeShareOfNextLevel * level.nextLevelPrice)
      continue;
    money -= cheapest->Price();
    ++cheapest->level;
    if (pace.firstUpgrade < 0) pace.firstUpgrade = t;
  }
  // The horizon ran out: completed stays -1, though firstUpgrade may be set.
  return pace;
}

PaceModel ReadPaceModel(const std::string& path, const std::string& style) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  try {
    const nlohmann::json all = nlohmann::json::parse(in);
    // A style missing from the file throws here and is reported below with path and style.
    const nlohmann::json& json = all.at(style);
    PaceModel model;
    model.victimsPerSecond = json.at("victimsPerSecond");
    model.perSizeLevel = json.at("perSizeLevel");
    model.perCapacityLevel = json.at("perCapacityLevel");
    model.upgradeShareOfNextLevel = json.value("upgradeShareOfNextLevel", 0.3f);
    return model;
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(path + " (" + style + "): " + e.what());
  }
}

}  // namespace lump::balance
