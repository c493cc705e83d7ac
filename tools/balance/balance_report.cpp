/*
 * Joins the recorded runs, the level assets and the pace model into the report files. For each
 * level the runs are reduced to timing rows, which feed the level's table and the per-style means,
 * while the chart is drawn from the raw runs. The summary sets those means beside the prediction
 * for the same level and style, and is both written to disk and returned.
 */
#include "tools/balance/balance_report.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "tools/balance/balance_chart.h"
#include "tools/balance/balance_model.h"

namespace lump::balance {

namespace {

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // The stream buffers, so a full disk may only show once it is flushed; a file that failed to
  // open is caught by the same test.
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

std::vector<LevelTimings> RowsOfLevel(const std::vector<nlohmann::ordered_json>& runs,
                                      int levelIndex) {
  std::vector<LevelTimings> rows;
  for (const auto& run : runs)
    for (const LevelTimings& timings : TimingsOf(run))
      if (timings.level == levelIndex) rows.push_back(timings);
  // Plain string order puts "casual" before "expert", and the seed then fixes the order within a
  // style, so the order in which run files are given doesn't change the table for distinct seeds.
  std::sort(rows.begin(), rows.end(), [](const LevelTimings& a, const LevelTimings& b) {
    return a.style != b.style ? a.style < b.style : a.seed < b.seed;
  });
  return rows;
}

// The mean of the completed runs of one style: first upgrade and completion.
struct Measured {
  // Negative means no value, which Seconds prints as "-".
  double firstUpgrade = -1, completed = -1;
  int runs = 0;
};

Measured MeanOf(const std::vector<LevelTimings>& rows, const std::string& style) {
  Measured m;
  double first = 0, done = 0;
  for (const LevelTimings& row : rows) {
    // A run that ended before the level was completed has no completion time, so it is left out of
    // both means and of the run count.
    if (row.style != style || row.completed < 0) continue;
    first += row.firstUpgrade, done += row.completed, ++m.runs;
  }
  // Without a completed run the means stay -1, and the division by zero is avoided.
  if (m.runs > 0) m.firstUpgrade = first / m.runs, m.completed = done / m.runs;
  return m;
}

}  // namespace

std::vector<nlohmann::ordered_json> ReadRuns(const std::vector<std::string>& paths) {
  std::vector<nlohmann::ordered_json> runs;
  for (const std::string& path : paths) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    try {
      // The ordered variant keeps the keys in the order of the file.
      runs.push_back(nlohmann::ordered_json::parse(in));
    } catch (const nlohmann::json::exception& e) {
      throw std::runtime_error(path + ": " + e.what());
    }
  }
  return runs;
}

std::string LevelTable(int levelIndex, const LevelInfo& level,
                       const std::vector<LevelTimings>& rows) {
  // Indexes count from 0 and titles from 1: index 0 is headed "Level 1", like the levelN file
  // names.
  std::string text = "# Level " + std::to_string(levelIndex + 1) + ": " + level.prefab + "\n\n";
  text += "Prices `" + level.sheetAsset + "`, next level $" + std::to_string(level.nextLevelPrice) +
          "; crowd of " + std::to_string(level.humans) + " humans and " +
          std::to_string(level.props) + " props. Game seconds since the " +
          "level's first start.\n\n";
  text += TableHeader();
  for (const LevelTimings& row : rows) text += TableRow(row);
  return text;
}

std::string WriteReport(const std::string& assetsDir, const std::string& modelFile,
                        const std::string& outDir,
                        const std::vector<nlohmann::ordered_json>& runs) {
  // Levels and both pace models are read before the output folder is made, so an input that throws
  // here leaves no partly written report.
  const std::vector<LevelInfo> levels = ReadLevels(assetsDir);
  const auto font = Font::Load(assetsDir + "/fonts/DejaVuSans-Bold.ttf");
  const std::map<std::string, PaceModel> models = {{"casual", ReadPaceModel(modelFile, "casual")},
                                                   {"expert", ReadPaceModel(modelFile, "expert")}};
  std::filesystem::create_directories(outDir);
  std::string summary =
      "| level | bot | runs | first upgrade (s) | model | next level (s) | model |\n"
      "|---|---|---|---|---|---|---|\n";
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    // Rows are picked by position in the level list, so the runs must have been recorded with the
    // same list for the numbers to belong to this level.
    const std::vector<LevelTimings> rows = RowsOfLevel(runs, i);
    const std::string name = outDir + "/level" + std::to_string(i + 1);
    WriteText(name + ".md", LevelTable(i, levels[i], rows));
    WritePng(MoneyChart("Level " + std::to_string(i + 1) + ": money over time", i, levels[i], runs,
                        *font),
             name + ".png");
    // These names must equal both the keys of the models map, where at() throws on an unknown one,
    // and the style strings stored in the runs.
    for (const char* style : {"casual", "expert"}) {
      const Measured measured = MeanOf(rows, style);
      const PredictedPace predicted = Predict(levels[i], models.at(style));
      // Each measured time stands directly before its predicted one, in the column order of the
      // header above.
      summary += "| " + std::to_string(i + 1) + " | " + style + " | " +
                 std::to_string(measured.runs) + " | " + Seconds(measured.firstUpgrade) + " | " +
                 Seconds(predicted.firstUpgrade) + " | " + Seconds(measured.completed) + " | " +
                 Seconds(predicted.completed) + " |\n";
    }
  }
  WriteText(outDir + "/summary.md",
            "# Pace per level\n\nMeans over the completed runs; `model` is the paper model of "
            "tools/balance/model.json.\n\n" +
                summary);
  return summary;
}

}  // namespace lump::balance
