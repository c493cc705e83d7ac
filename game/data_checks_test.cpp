// The shipped data assets, each with one value changed to what cannot be played: the load
// fails with an asset error naming the file and the field. A number too large for a double
// names the file and the byte.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/app/game_types.h"
#include "platform/assets/asset_error.h"
#include "platform/assets/resource_store.h"
#include "platform/core/test_folder.h"
#include "platform/core/world.h"

namespace lump {
namespace {

std::string Shipped(const std::string& path) {
  std::ifstream in(std::string(LUMP_SOURCE_DIR "/assets/") + path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What loading `path` with `from` replaced by `to` says ("" when it loads).
std::string LoadChanged(const std::string& path, const std::string& from, const std::string& to) {
  testing::TestFolder folder;
  std::string text = Shipped(path);
  const std::size_t at = text.find(from);
  if (at == std::string::npos) return "the shipped file holds no '" + from + "'";
  folder.Write("assets/" + path, text.replace(at, from.size(), to));
  World world;
  ComponentRegistry registry;
  RegisterPlatformTypes(registry);
  RegisterGameTypes(registry);
  ResourceStore store(world, folder.File("assets"), registry);
  try {
    store.LoadAsset(path);
  } catch (const AssetError& e) {
    return e.what();
  }
  return "";
}

TEST(DataChecks, ValuesThatCannotBePlayedAreLoadErrorsNamingTheField) {
  struct Case {
    const char* path;
    const char* from;
    const char* to;
    const char* error;  // after "PATH: "
  };
  const Case cases[] = {
      {"data/PricesLevel1.json", "\"IncomeBaseValue\": 1", "\"IncomeBaseValue\": -3",
       "PricesSheetScriptableObject: field 'IncomeBaseValue': -3, expected at least 0"},
      {"data/PricesLevel1.json", "\"NextLevelPrice\": 8500", "\"NextLevelPrice\": -8500",
       "PricesSheetScriptableObject: field 'NextLevelPrice': -8500, expected at least 1"},
      {"data/PricesLevel1.json", "\"NextLevelPrice\": 8500", "\"NextLevelPrice\": 0",
       "field 'NextLevelPrice': 0, expected at least 1"},
      {"data/PricesLevel1.json", "\"SizeUpLumpBasePrice\": 150", "\"SizeUpLumpBasePrice\": -1",
       "field 'SizeUpLumpBasePrice': -1, expected at least 0"},
      {"data/PricesLevel1.json", "\"GainAbsorptionRateAddPriceMultiplier\": 1.6",
       "\"GainAbsorptionRateAddPriceMultiplier\": -0.5",
       "field 'GainAbsorptionRateAddPriceMultiplier': -0.5, expected at least 0"},
      {"data/PricesLevel1.json", "\"IncreaseIncomeMaxLevel\": 15", "\"IncreaseIncomeMaxLevel\": 0",
       "field 'IncreaseIncomeMaxLevel': 0, expected at least 1"},
      {"data/GrowableLumpData.json", "\"ScaleBase\": 3", "\"ScaleBase\": 0",
       "GrowableLumpDataScriptableObject: field 'ScaleBase': 0, expected above 0"},
      {"data/GrowableLumpData.json", "\"AbsorptionNumBase\": 10", "\"AbsorptionNumBase\": 0",
       "field 'AbsorptionNumBase': 0, expected at least 1"},
      {"data/GrowableLumpData.json", "\"SpeedStepBase\": 0.6", "\"SpeedStepBase\": -0.6",
       "field 'SpeedStepBase': -0.6, expected at least 0"},
      {"data/crowd/Level1Crowd.json", "\"MaxCrowdCount\": 24", "\"MaxCrowdCount\": -24",
       "CrowdDataScriptableObject: field 'CrowdRespawnInfos[1].MaxCrowdCount': -24, expected "
       "at least 0"},
      {"data/VictimData.json", "\"IncomeWeight\": 10", "\"IncomeWeight\": -10",
       "VictimDataScriptableObject: field 'VictimDataList[0].IncomeWeight': -10, expected at "
       "least 1"},
      {"data/VictimData.json", "\"IncomeWeight\": 5", "\"IncomeWeight\": 0",
       "field 'VictimDataList[1].IncomeWeight': 0, expected at least 1"},
      // Too large for a double: the byte where the number starts.
      {"data/PricesLevel1.json", "8500", "1e400", "a number too large for a double (byte 586)"},
      {"data/GrowableLumpData.json", "0.75", "-2e999", "a number too large for a double (byte 85)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoadChanged(c.path, "\"type\"", "\"type\""), "") << c.path << " as shipped";
    const std::string error = LoadChanged(c.path, c.from, c.to);
    EXPECT_EQ(error.rfind(std::string(c.path) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.path << ": " << error;
  }
}

}  // namespace
}  // namespace lump
