#pragma once
// From recorded runs to the balance documents: per level a table of timings
// and a money chart, a summary with the paper model's predictions.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/balance/balance_levels.h"
#include "tools/balance/balance_timings.h"

namespace lump::balance {

// Throws std::runtime_error naming a file that cannot be read.
std::vector<nlohmann::ordered_json> ReadRuns(const std::vector<std::string>& paths);

// The table file of one level: a heading, the level's data and one row per run
// (casual runs first, each style by seed).
std::string LevelTable(int levelIndex, const LevelInfo& level,
                       const std::vector<LevelTimings>& rows);

// Writes levelN.md, levelN.png and summary.md into `outDir`; returns the table of
// measured times against the paper model's (`modelFile`) that it also puts in the summary.
std::string WriteReport(const std::string& assetsDir, const std::string& modelFile,
                        const std::string& outDir, const std::vector<nlohmann::ordered_json>& runs);

}  // namespace lump::balance
