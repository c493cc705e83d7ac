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

// Where the number of the first `"field": NUMBER` in `text` starts and how long it is.
std::pair<std::size_t, std::size_t> NumberOf(const std::string& text, const std::string& field) {
  const std::size_t key = text.find("\"" + field + "\":");
  if (key == std::string::npos) return {std::string::npos, 0};
  const std::size_t start = text.find_first_not_of(" ", key + field.size() + 3);
  const std::size_t end = text.find_first_of(",\n}]", start);
  return {start, end - start};
}

// What loading `path` says ("" when it loads) with the first number of `field` set to `to`.
std::string LoadChanged(const std::string& path, const std::string& field, const std::string& to) {
  testing::TestFolder folder;
  std::string text = Shipped(path);
  if (!field.empty()) {
    const auto [at, length] = NumberOf(text, field);
    if (at == std::string::npos) return "the shipped file holds no number '" + field + "'";
    text.replace(at, length, to);
  }
  folder.Write("assets/" + path, text);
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
    const char* field;  // its first number becomes `to`
    const char* to;
    const char* error;  // after "PATH: "
  };
  const Case cases[] = {
      {"data/PricesLevel1.json", "IncomeBaseValue", "-3",
       "PricesSheetScriptableObject: field 'IncomeBaseValue': -3, expected at least 0"},
      {"data/PricesLevel1.json", "NextLevelPrice", "-8500",
       "PricesSheetScriptableObject: field 'NextLevelPrice': -8500, expected at least 1"},
      {"data/PricesLevel1.json", "NextLevelPrice", "0",
       "field 'NextLevelPrice': 0, expected at least 1"},
      {"data/PricesLevel1.json", "SizeUpLumpBasePrice", "-1",
       "field 'SizeUpLumpBasePrice': -1, expected at least 0"},
      {"data/PricesLevel1.json", "GainAbsorptionRateAddPriceMultiplier", "-0.5",
       "field 'GainAbsorptionRateAddPriceMultiplier': -0.5, expected at least 0"},
      {"data/PricesLevel1.json", "IncreaseIncomeMaxLevel", "0",
       "field 'IncreaseIncomeMaxLevel': 0, expected at least 1"},
      {"data/GrowableLumpData.json", "ScaleBase", "0",
       "GrowableLumpDataScriptableObject: field 'ScaleBase': 0, expected above 0"},
      {"data/GrowableLumpData.json", "AbsorptionNumBase", "0",
       "field 'AbsorptionNumBase': 0, expected at least 1"},
      {"data/GrowableLumpData.json", "SpeedStepBase", "-0.6",
       "field 'SpeedStepBase': -0.6, expected at least 0"},
      {"data/crowd/Level1Crowd.json", "MaxCrowdCount", "-24",
       "CrowdDataScriptableObject: field 'CrowdRespawnInfos[0].MaxCrowdCount': -24, expected "
       "at least 0"},
      {"data/VictimData.json", "IncomeWeight", "-10",
       "VictimDataScriptableObject: field 'VictimDataList[0].IncomeWeight': -10, expected at "
       "least 1"},
      {"data/VictimData.json", "IncomeWeight", "0",
       "field 'VictimDataList[0].IncomeWeight': 0, expected at least 1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoadChanged(c.path, "", ""), "") << c.path << " as shipped";
    const std::string error = LoadChanged(c.path, c.field, c.to);
    EXPECT_EQ(error.rfind(std::string(c.path) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.path << ": " << error;
  }
}

// Too large for a double: the error names the byte where the number starts.
TEST(DataChecks, ANumberTooLargeForADoubleNamesTheFileAndTheByte) {
  struct Case {
    std::string path, field, to;
  };
  const Case cases[] = {{"data/PricesLevel1.json", "NextLevelPrice", "1e400"},
                        {"data/GrowableLumpData.json", "ScaleStepBase", "-2e999"}};
  for (const Case& c : cases) {
    const std::size_t byte = NumberOf(Shipped(c.path), c.field).first;
    const std::string error = LoadChanged(c.path, c.field, c.to);
    EXPECT_EQ(error.rfind(c.path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find("a number too large for a double (byte " + std::to_string(byte) + ")"),
              std::string::npos)
        << error;
  }
}

}  // namespace
}  // namespace lump
