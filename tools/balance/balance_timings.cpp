/*
 * Reduces a run's event list to one record per level started and formats such records as Markdown
 * table rows. The events are walked once in their recorded order, with one record open at a time;
 * times are stored relative to that level's first start. Negative times stand for moments that
 * never came and are printed as a dash.
 */
#include "tools/balance/balance_timings.h"

#include <cstdio>

namespace lump::balance {

std::string Seconds(double t) {
  if (t < 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", t);
  return text;
}

namespace {

// "2: 80.6, 3: 98.6": the level reached and when.
std::string UpgradeList(const std::vector<double>& times) {
  if (times.empty()) return "-";
  std::string list;
  // Levels start at 1, so the first purchase reaches level 2: times 20 and 30 give "2: 20.0, 3:
  // 30.0".
  for (size_t i = 0; i < times.size(); ++i)
    list += (i ? ", " : "") + std::to_string(i + 2) + ": " + Seconds(times[i]);
  return list;
}

}  // namespace

std::vector<LevelTimings> TimingsOf(const nlohmann::ordered_json& run) {
  std::vector<LevelTimings> levels;
  LevelTimings* current = nullptr;
  for (const auto& event : run.at("events")) {
    const std::string name = event.at("event");
    const int level = event.value("level", 0);
    const double t = event.at("t");
    // A start of the level already open is a retry and falls through, keeping the record and its
    // clock.
    if (name == "level-start" && (!current || current->level != level)) {
      // The pointer is taken anew after each growth of the vector, which may move the records.
      current = &levels.emplace_back();
      current->style = run.at("style");
      current->seed = run.at("seed");
      current->level = level;
      current->start = t;
      continue;
    }
    // Drops events that precede the first start or carry a level other than the open one.
    if (!current || current->level != level) continue;
    const double since = t - current->start;
    if (name == "level-fail") ++current->fails;
    if (name == "level-complete" && current->completed < 0) current->completed = since;
    if (name != "purchase") continue;
    const std::string item = event.at("item");
    // Buying the next level is not an upgrade, so it must not count as the first one.
    if (item == "next") continue;
    current->upgrades[item].push_back(since);
    if (current->firstUpgrade < 0) current->firstUpgrade = since;
  }
  return levels;
}

std::string TableHeader() {
  return "| bot | seed | first upgrade (s) | next level (s) | fails | size level at (s) | "
         "capacity level at (s) | income level at (s) |\n|---|---|---|---|---|---|---|---|\n";
}

std::string TableRow(const LevelTimings& timings) {
  std::string row = "| " + timings.style + " | " + std::to_string(timings.seed) + " | " +
                    Seconds(timings.firstUpgrade) + " | " + Seconds(timings.completed) + " | " +
                    std::to_string(timings.fails) + " |";
  // The order of kUpgradeItems must match the last three columns of TableHeader. An item never
  // bought gets a dash.
  for (const char* item : kUpgradeItems) {
    const auto it = timings.upgrades.find(item);
    row +=
        " " + UpgradeList(it == timings.upgrades.end() ? std::vector<double>{} : it->second) + " |";
  }
  return row + "\n";
}

}  // namespace lump::balance
