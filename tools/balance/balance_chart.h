#pragma once
// The money chart of one level: the balance over the game seconds since the
// level's start, one line per run (casual runs warm, expert runs cool), the
// next level's price as a dashed line, and a dot where each shop item became
// affordable (green size, violet capacity, gold income, red next level).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/render/font.h"
#include "platform/render/image.h"
#include "tools/balance/balance_levels.h"

namespace lump::balance {

Image MoneyChart(const std::string& title, int levelIndex, const LevelInfo& level,
                 const std::vector<nlohmann::ordered_json>& runs, const Font& font);

}  // namespace lump::balance
