#pragma once
// One headless game played by the autoplay bot from a fresh save, recorded for
// the balance tables: the run report's events, the balance over time and the
// moments each shop item could first be bought.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/app/app_options.h"

namespace lump::balance {

struct RunSettings {
  std::string assetsDir;
  AutoplayStyle style = AutoplayStyle::Expert;
  uint64_t seed = 1;
  double seconds = 3600;
  int levels = 1 << 30;  // stop once this many levels are completed
  // A save that starts at this level index, as the previous level's end
  // leaves it (no money, no upgrades): for timing one level alone.
  int firstLevel = 0;
};

// {"style","seed","events":[as the run report],"money":[[t, level, balance]...],
//  "affordable":[{"t","level","item","money"}...]}. Plays in a fresh data folder of its own.
nlohmann::ordered_json PlayRun(const RunSettings& settings);

const char* StyleName(AutoplayStyle style);

}  // namespace lump::balance
