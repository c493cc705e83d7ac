// The balance tool: its reading of a run's events, its paper model, its
// chart, and the checked-in tables against a fresh game.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tools/balance/balance_chart.h"
#include "tools/balance/balance_model.h"
#include "tools/balance/balance_report.h"
#include "tools/balance/balance_run.h"
#include "tools/balance/balance_timings.h"

namespace lump::balance {
namespace {

// Has the keys of a PlayRun result, with only the events filled in. The style and seed given here
// reappear in the expected table rows.
nlohmann::ordered_json RunOf(const char* events) {
  return {{"style", "casual"},
          {"seed", 7},
          {"events", nlohmann::ordered_json::parse(events)},
          {"money", nlohmann::ordered_json::array()},
          {"affordable", nlohmann::ordered_json::array()}};
}

// Times count from the start at 10, so the purchases at 30 and 40 become 20.0 and 30.0. The second
// start at 52 doesn't reset the clock: the size upgrade at 60 gives 50.0 and the completion at 200
// gives 190.0. Buying "next" shows up in no upgrade column.
TEST(BalanceTimings, CountFromTheLevelsFirstStartThroughFailsAndRetries) {
  const auto levels = TimingsOf(RunOf(R"([
    {"t": 10, "event": "level-start", "level": 0},
    {"t": 30, "event": "purchase", "level": 0, "item": "income"},
    {"t": 40, "event": "purchase", "level": 0, "item": "income"},
    {"t": 50, "event": "level-fail", "level": 0},
    {"t": 52, "event": "level-start", "level": 0},
    {"t": 60, "event": "purchase", "level": 0, "item": "size"},
    {"t": 200, "event": "purchase", "level": 0, "item": "next"},
    {"t": 200, "event": "level-complete", "level": 0},
    {"t": 205, "event": "level-start", "level": 1}])"));
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(TableRow(levels[0]),
            "| casual | 7 | 20.0 | 190.0 | 1 | 2: 50.0 | - | 2: 20.0, 3: 30.0 |\n");
  // A level that was only started still gets a row, with zero fails and dashes for all times.
  EXPECT_EQ(TableRow(levels[1]), "| casual | 7 | - | - | 0 | - | - | - |\n");
}

// Round numbers for mental arithmetic: each upgrade starts from a base of $100, and ten humans of
// weight 10 with no props make the mean weight 10.
LevelInfo Sheet(int32_t nextLevelPrice) {
  LevelInfo level;
  level.size = level.capacity = level.income = {100, 100, 1, 10};
  level.incomeValue = {1, 1, 1, 2147483647};
  level.nextLevelPrice = nextLevelPrice;
  level.humans = 10;
  level.humanWeight = 10;
  return level;
}

TEST(BalanceModel, PredictsTheFirstUpgradeAndTheNextLevelFromTheSheet) {
  PaceModel model;
  model.victimsPerSecond = 1;  // $10 a second at first
  const PredictedPace pace = Predict(Sheet(1000), model);
  // At $10 a second each 0.1 s step earns $1, so the hundredth step brings the first $100. That
  // step begins at 99 * 0.1 = 9.9; the tolerance allows one step of rounding drift either way.
  EXPECT_NEAR(pace.firstUpgrade, 9.9, 0.11);
  EXPECT_GT(pace.completed, 50);
  EXPECT_LT(pace.completed, 100);
  PaceModel idle;
  // No victims means no money, so the next level's price is never reached and completed keeps its
  // -1.
  idle.victimsPerSecond = 0;
  EXPECT_LT(Predict(Sheet(1000), idle).completed, 0) << "never, within the model's hour";
}

TEST(BalanceChart, TheSameRunsDrawTheSameBytes) {
  auto run = RunOf(R"([{"t": 0, "event": "level-start", "level": 0}])");
  run["money"] = nlohmann::ordered_json::parse("[[0, 0, 0], [30, 0, 400], [60, 0, 900]]");
  run["affordable"] =
      nlohmann::ordered_json::parse(R"([{"t": 30, "level": 0, "item": "size", "money": 400}])");
  const auto font = Font::Load(LUMP_SOURCE_DIR "/assets/fonts/DejaVuSans-Bold.ttf");
  const std::vector<nlohmann::ordered_json> runs = {run};
  // Both images come from identical input, so a differing byte would mean that the drawing depends
  // on something besides its arguments.
  const Image a = MoneyChart("Level 1", 0, Sheet(1000), runs, *font);
  const Image b = MoneyChart("Level 1", 0, Sheet(1000), runs, *font);
  EXPECT_EQ(a.width, 960);
  EXPECT_EQ(a.height, 540);
  EXPECT_EQ(a.rgba, b.rgba);
}

// A person taps a button a second or two after it lights up; the expert bot often
// within its half-second look at the shop.
TEST(BalanceRuns, TheCasualBotTapsTheShopASecondOrMoreAfterAButtonLights) {
  for (const AutoplayStyle style : {AutoplayStyle::Casual, AutoplayStyle::Expert}) {
    RunSettings settings;
    settings.assetsDir = LUMP_SOURCE_DIR "/assets";
    settings.style = style;
    // A minute of play has to be enough for at least one purchase in either style, as checked at
    // the end of the loop.
    settings.seconds = 60;
    const nlohmann::ordered_json run = PlayRun(settings);
    int purchases = 0, prompt = 0;
    for (const auto& event : run.at("events")) {
      if (event.at("event") != "purchase") continue;
      // The affordable list is in time order, so the last match not later than the purchase is the
      // one that counts. Lit at 12.5 and bought at 13.8 gives a wait of 1.3.
      double lit = -1;  // when this item last became affordable
      for (const auto& moment : run.at("affordable"))
        if (moment.at("item") == event.at("item") && moment.at("t") <= event.at("t"))
          lit = moment.at("t");
      // Each purchase needs an earlier affordable entry for its item; without one the wait below
      // would be measured from -1.
      ASSERT_GE(lit, 0) << event;
      const double waited = static_cast<double>(event.at("t")) - lit;
      if (style == AutoplayStyle::Casual) {
        EXPECT_GE(waited, 1.0) << event;
      }
      // The half-second look plus a tenth of slack.
      prompt += waited < 0.6;
      ++purchases;
    }
    // Without a purchase the checks inside the loop would pass without having tested anything.
    EXPECT_GT(purchases, 0) << StyleName(style);
    if (style == AutoplayStyle::Expert) {
      EXPECT_GT(prompt, 0) << "the expert buys at once";
    }
  }
}

// The first level played afresh by the casual bot with seed 1 gives the row that
// docs/balance/level1.md holds for it.
TEST(BalanceTables, TheCheckedInFirstLevelMatchesAFreshRun) {
  RunSettings settings;
  settings.assetsDir = LUMP_SOURCE_DIR "/assets";
  settings.style = AutoplayStyle::Casual;
  settings.seed = 1;
  // Only an upper limit: with levels set to 1 the run ends as soon as the first level is
  // completed.
  settings.seconds = 900;
  settings.levels = 1;
  const auto levels = TimingsOf(PlayRun(settings));
  ASSERT_FALSE(levels.empty());
  std::ifstream in(LUMP_SOURCE_DIR "/docs/balance/level1.md");
  std::stringstream table;
  table << in.rdbuf();
  // Looks for the whole row as text, line end included, so a change of a tenth of a second, of the
  // number format or of the columns makes the test fail.
  EXPECT_NE(table.str().find(TableRow(levels[0])), std::string::npos)
      << TableRow(levels[0]) << "is not in docs/balance/level1.md: run scripts/balance";
}

}  // namespace
}  // namespace lump::balance
