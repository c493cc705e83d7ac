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

// The value of `field` (`"field": VALUE`, the first one in the file) as `value`, and where it
// starts; npos when the shipped file has no such field.
std::size_t SetField(std::string& text, const std::string& field, const std::string& value) {
  const std::string key = "\"" + field + "\": ";
  const std::size_t at = text.find(key);
  if (at == std::string::npos) return at;
  const std::size_t start = at + key.size();
  text.replace(start, text.find_first_of(",\n}", start) - start, value);
  return start;
}

// What loading `path` with `field` set to `value` says ("" when it loads); `{byte}` in the
// answer stands for where the value starts.
std::string LoadChanged(const std::string& path, const std::string& field,
                        const std::string& value) {
  testing::TestFolder folder;
  std::string text = Shipped(path);
  const std::size_t at = field.empty() ? 0 : SetField(text, field, value);
  if (at == std::string::npos) return "the shipped file has no field " + field;
  folder.Write("assets/" + path, text);
  World world;
  ComponentRegistry registry;
  RegisterPlatformTypes(registry);
  RegisterGameTypes(registry);
  ResourceStore store(world, folder.File("assets"), registry);
  try {
    store.LoadAsset(path);
  } catch (const AssetError& e) {
    std::string error = e.what();
    const std::string byte = "(byte " + std::to_string(at) + ")";
    if (const std::size_t mark = error.find(byte); mark != std::string::npos)
      error.replace(mark, byte.size(), "(byte {byte})");
    return error;
  }
  return "";
}

TEST(DataChecks, ValuesThatCannotBePlayedAreLoadErrorsNamingTheField) {
  struct Case {
    const char* path;
    const char* field;
    const char* value;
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
      // Too large for a double: the byte where the number starts.
      {"data/PricesLevel1.json", "NextLevelPrice", "1e400",
       "a number too large for a double (byte {byte})"},
      {"data/GrowableLumpData.json", "ScaleStepBase", "-2e999",
       "a number too large for a double (byte {byte})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoadChanged(c.path, "", ""), "") << c.path << " as shipped";
    const std::string error = LoadChanged(c.path, c.field, c.value);
    EXPECT_EQ(error.rfind(std::string(c.path) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.path << ": " << error;
  }
}

}  // namespace
}  // namespace lump
