#pragma once
// The pace of one run on each level, read from its events: game seconds from
// the level's first start to its first upgrade, to each level of each
// upgrade, and to its completion (failed tries and retries count in).

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lump::balance {

inline constexpr const char* kUpgradeItems[] = {"size", "capacity", "income"};

struct LevelTimings {
  std::string style;
  unsigned long long seed = 0;
  int level = 0;
  double start = 0;          // game time of the first start
  double firstUpgrade = -1;  // < 0: none
  double completed = -1;     // < 0: not completed within the run
  int fails = 0;
  // Per upgrade item, the seconds at which it reached its levels 2, 3, ...
  std::map<std::string, std::vector<double>> upgrades;
};

// "80.6": game seconds to a tenth; "-" for a moment that never came (< 0).
std::string Seconds(double t);

// Every level the run started, in order.
std::vector<LevelTimings> TimingsOf(const nlohmann::ordered_json& run);

// "| casual | 1 | 26.9 | 250.3 | 0 | 2: 80.6, 3: 98.6 | ... |": one table row.
std::string TableRow(const LevelTimings& timings);
std::string TableHeader();

}  // namespace lump::balance
