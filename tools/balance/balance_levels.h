#pragma once
// What the balance tool knows of each shipped level, read from the assets as
// the game reads them: the level list, each level's price sheet and crowd.

#include <cstdint>
#include <string>
#include <vector>

namespace lump::balance {

struct PriceLine {
  int32_t base = 0, addingBase = 0;
  float gain = 0;
  int32_t maxLevel = 2147483647;
};

struct LevelInfo {
  std::string prefab;      // "Levels/Level1"
  std::string sheetAsset;  // "data/PricesLevel1.json"
  PriceLine size, capacity, income;
  PriceLine incomeValue;  // money per unit of income weight, by income level
  int32_t nextLevelPrice = 0;
  int humans = 0, props = 0;
  float humanWeight = 0, propsWeight = 0;
};

// Throws std::runtime_error naming the file that is missing or broken.
std::vector<LevelInfo> ReadLevels(const std::string& assetsDir);

int32_t PriceAt(const PriceLine& line, int32_t level);

}  // namespace lump::balance
