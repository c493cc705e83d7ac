// The economy through Main on the shipped levels, with a scripted finger on
// the play screen: cash-ins raise the saved balance, the shop sells what the
// balance can pay, buying the next level completes the level behind its
// pop-up, and a failed level keeps money and upgrades through its pop-up and
// a retry.
#include <gtest/gtest.h>

#include "economy/infinite_evolution_manager.h"
#include "foundation/find_tagged.h"
#include "foundation/scene_tags.h"
#include "game/level_test_world.h"
#include "game_flow/save_data_utilities.h"
#include "platform/core/log.h"
#include "platform/ui/rect_transform.h"

namespace lump {
namespace {

using testing::LevelTestWorld;

// Button centres on the default 540 x 960 screen (the canvas is laid out for 1080 wide).
constexpr Vector2 kSizeButton{75, 165};
constexpr Vector2 kNextLevelButton{465, 165};
constexpr Vector2 kRetryButton{490, 907};

constexpr double kRefusedSizeTap = 2.0, kSizeTap = 3.0, kNextLevelTap = 4.0, kRetryTap = 10.0;

std::vector<ScriptedTouchEvent> Taps() {
  std::vector<ScriptedTouchEvent> touches;
  for (auto [t, at] : {std::pair{kRefusedSizeTap, kSizeButton},
                       {kSizeTap, kSizeButton},
                       {kNextLevelTap, kNextLevelButton},
                       {kRetryTap, kRetryButton}}) {
    touches.push_back({t, TouchPhase::Began, at});
    touches.push_back({t + 0.1, TouchPhase::Ended, at});
  }
  return touches;
}

class EconomyPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    log =
        static_cast<MemoryLogSink*>(&game.World().Log().AddSink(std::make_unique<MemoryLogSink>()));
  }
  void StepTo(double seconds) {
    while (game.Seconds() < seconds - 1e-6) game.Step();
  }
  SaveData& Record() {
    return *FindTagged<Main>(game.World(), SceneTags::kMain)->ServiceLocator().Resolve<SaveData>();
  }
  SaveData Stored() {
    SaveData stored;
    Log quiet;
    EXPECT_TRUE(SaveDataUtilities::TryLoad(game.World().Prefs(), quiet, stored));
    return stored;
  }
  // An element of the play screen, by its path under the safe area.
  GameObject& Screen(const std::string& path) {
    Transform& playScreen =
        *game.World().FindObjectOfType<InfiniteEvolutionManager>()->transform().Parent();
    return playScreen.Find("Canvas/Safe/" + path)->gameObject();
  }
  bool Logged(const std::string& line) const { return log->Contains(line); }

  LevelTestWorld game{Taps()};
  MemoryLogSink* log = nullptr;
};

TEST_F(EconomyPlay, CashInsPayAndTheShopSellsWhatTheBalanceCovers) {
  // The scripted taps land on the buttons they mean.
  for (auto [path, at] : {std::pair{"Shop/SizeUpButton", kSizeButton},
                          {"Shop/NextLevelButton", kNextLevelButton},
                          {"Retry", kRetryButton}})
    EXPECT_TRUE(Screen(path).GetComponent<RectTransform>()->ScreenRect().Contains(at)) << path;

  // A barrel (weight 10) and a car (30) cashed in at income value 1.
  const Vector3 at{44, 1.5f, 6};
  game.PlaceLump(at);
  game.Step();
  for (const char* prefab : {"prefabs/victims/Barrel", "prefabs/victims/Car"}) {
    game.Drop<VictimProps>(prefab, {at.x + 1, 0, at.z});
    game.Step(25);
  }
  game.PlaceLump({25, 1.5f, 41});
  game.Step(2);
  EXPECT_EQ(Stored().MoneyBalance, 40);
  EXPECT_EQ(game.Status("money").rfind("40 income/sec", 0), 0u) << game.Status("money");

  StepTo(kRefusedSizeTap + 0.2);  // $40 does not pay for a $150 size-up
  EXPECT_TRUE(Logged("[PurchasableItemPresenter.Awake] click purchase button"));
  EXPECT_TRUE(Logged("[PurchasableItemModel.Buy] CanBuy: False"));
  EXPECT_EQ(Stored().MoneyBalance, 40);
  EXPECT_EQ(Stored().SizeUpLumpCurrentLevel, 1);

  Record().MoneyBalance = 150;  // as if more had been cashed in
  const float scaleBefore = game.Player().CurrentScale().x;
  StepTo(kSizeTap + 0.2);
  EXPECT_TRUE(Logged("[PurchasableItemModel.Buy] CanBuy: True"));
  EXPECT_EQ(Stored().MoneyBalance, 0);
  EXPECT_EQ(Stored().SizeUpLumpCurrentLevel, 2);
  EXPECT_GT(game.Player().CurrentScale().x, scaleBefore) << "the lump grows";
  EXPECT_EQ(game.Status("shop").rfind("size 2 $250 ", 0), 0u) << game.Status("shop");

  // The next level: the completed pop-up holds 2.5 s, then level 2 starts from scratch.
  Record().MoneyBalance = 8500;
  StepTo(kNextLevelTap + 0.2);
  EXPECT_EQ(game.Status("level"), "Level1 state: Completed");
  EXPECT_TRUE(Screen("Result/Completed/Badge").ActiveSelf());
  StepTo(kNextLevelTap + 2.4);
  EXPECT_TRUE(Screen("Result/Completed/Badge").ActiveSelf()) << "still held";
  StepTo(kNextLevelTap + 2.8);
  EXPECT_EQ(game.Status("level"), "Level2 state: Playing");
  EXPECT_FALSE(Screen("Result/Completed/Badge").ActiveSelf());
  const SaveData next = Stored();
  EXPECT_EQ(next.LevelIndex, 1);
  EXPECT_EQ(next.MoneyBalance, 0);
  EXPECT_EQ(next.SizeUpLumpCurrentLevel + next.GainAbsorptionRateCurrentLevel +
                next.IncreaseIncomeCurrentLevel,
            3);

  // Failing in a pit of level 2 shows its pop-up and rebuilds the level; what was earned
  // and bought stays, through the failure and through a retry.
  Record().MoneyBalance = 77;
  Record().SizeUpLumpCurrentLevel = 2;
  game.PlaceLump({30, 1.5f, 75});
  game.Step(3);
  EXPECT_EQ(game.Status("level"), "Level2 state: Failed");
  EXPECT_TRUE(Screen("Result/Failed/Badge").ActiveSelf());
  StepTo(kRetryTap - 0.5);
  EXPECT_EQ(game.Status("level"), "Level2 state: Playing");
  EXPECT_FALSE(Screen("Result/Failed/Badge").ActiveSelf());
  StepTo(kRetryTap + 0.3);
  EXPECT_TRUE(Logged("[Main.OnClickRetryLevelButton]"));
  EXPECT_EQ(Record().MoneyBalance, 77);
  EXPECT_EQ(Record().SizeUpLumpCurrentLevel, 2);
  EXPECT_EQ(game.Status("shop").rfind("size 2 ", 0), 0u) << game.Status("shop");
}

}  // namespace
}  // namespace lump
