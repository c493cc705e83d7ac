/*
 * Draws one level's chart from the runs' JSON records. MoneyChart first fixes the axes, time from
 * the longest run and money from the next level's price, because everything drawn afterwards is
 * mapped through them. Grid, price line, runs and legend then go onto one canvas in that order,
 * later ones over earlier ones. A run that never started the level adds no line, but still uses up
 * a colour.
 */
#include "tools/balance/balance_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "tools/balance/plot_canvas.h"

namespace lump::balance {

namespace {

constexpr int kWidth = 960, kHeight = 540;
// The plot area within the image; y grows downward, so kBottom is the larger value and stands for
// zero money.
constexpr float kLeft = 80, kRight = 930, kTop = 60, kBottom = 490;

const Color kInk{0.15f, 0.15f, 0.18f, 1};
const Color kGrid{0.88f, 0.88f, 0.9f, 1};
const Color kCasual[] = {{0.93f, 0.42f, 0.1f, 1}, {0.85f, 0.2f, 0.35f, 1}, {0.95f, 0.65f, 0.1f, 1}};
const Color kExpert[] = {{0.1f, 0.4f, 0.85f, 1}, {0.1f, 0.65f, 0.75f, 1}, {0.35f, 0.3f, 0.8f, 1}};
// Looked up with at(), which throws for an unknown name, so an item in the run records needs an
// entry here.
const std::map<std::string, Color> kItemColors = {{"size", {0.2f, 0.7f, 0.3f, 1}},
                                                  {"capacity", {0.6f, 0.3f, 0.85f, 1}},
                                                  {"income", {0.9f, 0.7f, 0.05f, 1}},
                                                  {"next", {0.85f, 0.1f, 0.1f, 1}}};

std::string Money(double value) {
  char text[32];
  // %g drops trailing zeros: 1500 becomes $1.5K and 2000 becomes $2K.
  if (value >= 1000)
    std::snprintf(text, sizeof text, "$%gK", value / 1000);
  else
    std::snprintf(text, sizeof text, "$%g", value);
  return text;
}

// A round step that gives about `count` ticks over `range`.
double TickStep(double range, int count) {
  // The range must be above zero for the logarithm. A range of 1150 with 6 ticks gives raw = 191.7
  // and power = 100; 1 x 100 is too small, so the step is 200.
  const double raw = range / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * power) return m * power;
  return 10 * power;
}

// The level's first start in a run, or < 0.
double LevelStart(const nlohmann::ordered_json& run, int levelIndex) {
  // An event without a level reads as -1 and so matches no real index; a later start of the same
  // level is ignored.
  for (const auto& e : run.at("events"))
    if (e.at("event") == "level-start" && e.value("level", -1) == levelIndex) return e.at("t");
  return -1;
}

// Maps seconds and money to canvas points. Money above yMax is held at the top edge, while time is
// not limited: with yMax = 1150, 575 lands halfway, at y = 275.
struct Axes {
  double xMax, yMax;
  float X(double t) const { return kLeft + static_cast<float>(t / xMax) * (kRight - kLeft); }
  float Y(double m) const {
    return kBottom - static_cast<float>(std::min(m, yMax) / yMax) * (kBottom - kTop);
  }
};

void DrawAxes(PlotCanvas& canvas, const Axes& axes, const std::string& title) {
  const double xStep = TickStep(axes.xMax, 8), yStep = TickStep(axes.yMax, 6);
  // The small margin keeps the last tick when repeated adding has carried t slightly past xMax.
  for (double t = 0; t <= axes.xMax + 1e-6; t += xStep) {
    canvas.Line(axes.X(t), kTop, axes.X(t), kBottom, 1, kGrid);
    char label[16];
    std::snprintf(label, sizeof label, "%gs", t);
    canvas.Text(label, axes.X(t) - canvas.TextWidth(label, 14) / 2, kBottom + 20, 14, kInk);
  }
  for (double m = 0; m <= axes.yMax + 1e-6; m += yStep) {
    canvas.Line(kLeft, axes.Y(m), kRight, axes.Y(m), 1, kGrid);
    const std::string label = Money(m);
    canvas.Text(label, kLeft - 8 - canvas.TextWidth(label, 14), axes.Y(m) + 5, 14, kInk);
  }
  canvas.Line(kLeft, kBottom, kRight, kBottom, 2, kInk);
  canvas.Line(kLeft, kTop, kLeft, kBottom, 2, kInk);
  canvas.Text(title, kLeft, 30, 20, kInk);
  canvas.Text("game seconds since the level started", (kLeft + kRight) / 2 - 140, kHeight - 12, 14,
              kInk);
}

// Right-aligned over the plot: the two styles, then the item colours of the dots.
void DrawLegend(PlotCanvas& canvas) {
  struct Key {
    std::string label;
    Color color;
    bool box;
  };
  std::vector<Key> keys = {
      {"casual", kCasual[0], true}, {"expert", kExpert[0], true}, {"affordable:", kInk, false}};
  for (const char* item : {"size", "capacity", "income", "next"})
    keys.push_back({item, kItemColors.at(item), true});
  constexpr float kSize = 13, kBox = 12, kGap = 14;
  // The width is summed before drawing to find the left start; the loop below must advance x by
  // the same amounts. The gap after the last key is added back, so its text ends at kRight.
  float width = 0;
  for (const Key& key : keys)
    width += (key.box ? kBox + 4 : 0) + canvas.TextWidth(key.label, kSize) + kGap;
  float x = kRight - width + kGap;
  for (const Key& key : keys) {
    if (key.box) {
      canvas.FillBox(x, 42, x + kBox, 42 + kBox, key.color);
      x += kBox + 4;
    }
    x = canvas.Text(key.label, x, 53, kSize, kInk) + kGap;
  }
}

void DrawRun(PlotCanvas& canvas, const Axes& axes, const nlohmann::ordered_json& run,
             int levelIndex, Color color) {
  const double start = LevelStart(run, levelIndex);
  if (start < 0) return;
  bool has = false;
  float px = 0, py = 0;
  for (const auto& sample : run.at("money")) {
    // A sample holds time, level index and money, in that order; times count from the run's start
    // and are shifted to the level's.
    if (sample.at(1) != levelIndex) continue;
    const float x = axes.X(static_cast<double>(sample.at(0)) - start);
    const float y = axes.Y(sample.at(2));
    // The first sample only sets the starting point, so a single one draws no line.
    if (has) canvas.Line(px, py, x, y, 2, color);
    px = x, py = y, has = true;
  }
  // A second pass, so that the dots lie on top of the run's line.
  for (const auto& moment : run.at("affordable")) {
    if (moment.at("level") != levelIndex) continue;
    const double t = static_cast<double>(moment.at("t")) - start;
    const double money = moment.at("money");
    const float x = axes.X(t), y = axes.Y(money);
    canvas.FillBox(x - 3, y - 3, x + 3, y + 3, kItemColors.at(moment.at("item")));
  }
}

// Rounds up to whole minutes and gives at least one: 125 seconds become 180, and no samples at all
// give 60.
double LongestLevel(const std::vector<nlohmann::ordered_json>& runs, int levelIndex) {
  double longest = 60;
  for (const auto& run : runs) {
    const double start = LevelStart(run, levelIndex);
    if (start < 0) continue;
    for (const auto& sample : run.at("money"))
      if (sample.at(1) == levelIndex)
        longest = std::max(longest, static_cast<double>(sample.at(0)) - start);
  }
  return std::ceil(longest / 60) * 60;
}

}  // namespace

Image MoneyChart(const std::string& title, int levelIndex, const LevelInfo& level,
                 const std::vector<nlohmann::ordered_json>& runs, const Font& font) {
  PlotCanvas canvas(kWidth, kHeight, {1, 1, 1, 1}, font);
  // The extra 15% keeps the price line below the top edge: a price of 1000 gives an axis up to
  // 1150.
  const Axes axes{LongestLevel(runs, levelIndex), level.nextLevelPrice * 1.15};
  DrawAxes(canvas, axes, title);
  // Each dash fills half of its step, which makes about 80 dashes whatever the time range.
  for (double t = 0; t < axes.xMax; t += axes.xMax / 80)  // the next level's price, dashed
    canvas.Line(axes.X(t), axes.Y(level.nextLevelPrice), axes.X(t + axes.xMax / 160),
                axes.Y(level.nextLevelPrice), 2, kItemColors.at("next"));
  int casual = 0, expert = 0;
  for (const auto& run : runs) {
    const bool isCasual = run.at("style") == "casual";
    // Casual and expert runs are counted apart, so each style starts at its first colour, the one
    // in the legend; the fourth run of a style repeats it.
    const Color color = isCasual ? kCasual[casual++ % 3] : kExpert[expert++ % 3];
    DrawRun(canvas, axes, run, levelIndex, color);
  }
  DrawLegend(canvas);
  return canvas.Pixels();
}

}  // namespace lump::balance
