/*
 * Turns the JSON assets into one LevelInfo per entry of the level list. The income weights come
 * first, since all levels share them; then each entry leads to its level template, which is
 * searched for the names of its price sheet and crowd file, and those two files fill in the rest.
 * PriceAt later turns the stored price lines into amounts for a given level.
 */
#include "tools/balance/balance_levels.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "economy/infinite_evolution_calculator.h"

namespace lump::balance {

namespace {

using Json = nlohmann::json;

Json ReadJson(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  try {
    return Json::parse(in);
  } catch (const Json::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
}

// The asset a component field names, anywhere in a level template.
std::string FindAsset(const Json& node, const std::string& field) {
  // The search is depth first: a node's own field wins over one deeper down, and the first
  // non-empty name ends it. An empty string means no match, which lets the callers up the
  // recursion go on to the next child.
  if (node.is_object()) {
    if (auto it = node.find(field); it != node.end() && it->is_object() && it->contains("asset"))
      return (*it)["asset"];
    for (const auto& [key, value] : node.items())
      if (std::string found = FindAsset(value, field); !found.empty()) return found;
  } else if (node.is_array()) {
    for (const auto& value : node)
      if (std::string found = FindAsset(value, field); !found.empty()) return found;
  }
  return "";
}

PriceLine ReadLine(const Json& sheet, const std::string& prefix, bool hasMax) {
  PriceLine line;
  // The key is built from prefix and suffix: "SizeUpLump" reads "SizeUpLumpBasePrice", while
  // "Income" without a maximum reads "IncomeBaseValue". An absent key counts as 0.
  line.base = sheet.value(prefix + (hasMax ? "BasePrice" : "BaseValue"), 0);
  line.addingBase = sheet.value(prefix + (hasMax ? "AddPriceBase" : "AddValueBase"), 0);
  line.gain = sheet.value(prefix + (hasMax ? "AddPriceMultiplier" : "AddValueMultiplier"), 0.0f);
  if (hasMax) line.maxLevel = sheet.value(prefix + "MaxLevel", 2147483647);
  return line;
}

std::string AssetFile(const std::string& assetsDir, std::string asset) {
  // A dot anywhere in the name counts as an extension, so "Levels/Level1" gains ".json" and
  // "data/PricesLevel1.json" stays as it is.
  if (asset.find('.') == std::string::npos) asset += ".json";
  return assetsDir + "/" + asset;
}

}  // namespace

std::vector<LevelInfo> ReadLevels(const std::string& assetsDir) {
  float humanWeight = 0, propsWeight = 0;
  const Json victims = ReadJson(assetsDir + "/data/VictimData.json");
  // Whatever is not "Human" sets the props weight, so with several such entries the last one
  // stands.
  for (const auto& victim : victims.at("VictimDataList"))
    (victim.at("VictimType") == "Human" ? humanWeight : propsWeight) = victim.at("IncomeWeight");
  std::vector<LevelInfo> levels;
  const Json list = ReadJson(assetsDir + "/data/LevelList.json");
  for (const auto& entry : list.at("Levels")) {
    LevelInfo info;
    info.prefab = entry.at("prefab");
    const std::string file = AssetFile(assetsDir, info.prefab);
    const Json level = ReadJson(file);
    info.sheetAsset = FindAsset(level, "_pricesSheetScriptableObject");
    const std::string crowdAsset = FindAsset(level, "_crowdDataScriptableObject");
    // Both names are needed to open the next files, so an empty one stops here with the template's
    // path in the message.
    if (info.sheetAsset.empty() || crowdAsset.empty())
      throw std::runtime_error(file + ": no price sheet or crowd data");
    const Json sheet = ReadJson(AssetFile(assetsDir, info.sheetAsset));
    info.size = ReadLine(sheet, "SizeUpLump", true);
    info.capacity = ReadLine(sheet, "GainAbsorptionRate", true);
    info.income = ReadLine(sheet, "IncreaseIncome", true);
    info.incomeValue = ReadLine(sheet, "Income", false);
    info.nextLevelPrice = sheet.value("NextLevelPrice", 0);
    const Json crowds = ReadJson(AssetFile(assetsDir, crowdAsset));
    for (const auto& crowd : crowds.at("CrowdRespawnInfos"))
      (crowd.at("VictimType") == "Human" ? info.humans : info.props) = crowd.at("MaxCrowdCount");
    info.humanWeight = humanWeight;
    info.propsWeight = propsWeight;
    levels.push_back(info);
  }
  return levels;
}

// The line's maxLevel is not looked at here; a caller that must respect the cap compares the level
// itself.
int32_t PriceAt(const PriceLine& line, int32_t level) {
  return InfiniteEvolutionCalculator::GetCurrentPrice(line.base, line.addingBase, line.gain, level);
}

}  // namespace lump::balance
