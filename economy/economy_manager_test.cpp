// The evolution manager through the shop scene: prices from a fresh record,
// purchases, payments, the next level, the income figure and its status lines.
#include <gtest/gtest.h>

#include <limits>

#include "economy/economy_test_world.h"

namespace lump {
namespace {

using testing::EconomyTest;
constexpr int32_t kMaxMoney = std::numeric_limits<int32_t>::max();

TEST_F(EconomyTest, FreshRecordShowsBasePricesAndSizesTheLump) {
  std::vector<int32_t> sizePrices;
  Model("Size").OnChangedPrice.Add([&](int32_t p) { sizePrices.push_back(p); });
  StartLevel();
  Step();
  EXPECT_EQ(sizePrices, std::vector<int32_t>{100});
  EXPECT_EQ(Model("Next").CurrentPrice(), 1000);
  EXPECT_EQ(Model("Next").MaxLevel(), -1);
  EXPECT_EQ(player->calls, (std::vector<std::string>{"SizeUp 1", "UpdateCatchableVictimCount 1"}));
  EXPECT_EQ(TextOf("Balance"), "$0");
  EXPECT_EQ(TextOf("SizeButton/Price"), "$100");
  EXPECT_EQ(StatusLine("shop"), "shop: size 1 $100 capacity 1 $80 income 1 $120 next $1000");
  EXPECT_EQ(StatusLine("money"), "money: 0 income/sec 10.00");
}

TEST_F(EconomyTest, BuyingWithExactlyThePriceChargesSavesAndGrowsTheLump) {
  record->MoneyBalance = 100;
  StartLevel();
  Step();
  std::vector<std::string> events;
  PurchasableItemModel& size = Model("Size");
  size.OnBuy.Add([&](int32_t p) { events.push_back("OnBuy " + std::to_string(p)); });
  size.OnChangedPrice.Add(
      [&](int32_t p) { events.push_back("OnChangedPrice " + std::to_string(p)); });
  size.OnAfterBuy.Add([&](int32_t p) { events.push_back("OnAfterBuy " + std::to_string(p)); });
  player->calls.clear();
  ASSERT_TRUE(size.Buy());
  EXPECT_EQ(events,
            (std::vector<std::string>{"OnBuy 100", "OnChangedPrice 150", "OnAfterBuy 150"}));
  EXPECT_TRUE(log->Contains("[PurchasableItemModel.Buy] CanBuy: True"));
  EXPECT_EQ(Stored().MoneyBalance, 0);
  EXPECT_EQ(Stored().SizeUpLumpCurrentLevel, 2);
  EXPECT_EQ(size.CurrentLevel(), 2);
  EXPECT_EQ(player->calls, std::vector<std::string>{"SizeUp 2"});
  EXPECT_FALSE(size.CanBuy());
}

TEST_F(EconomyTest, RefusedPurchasesChangeNothing) {
  record->MoneyBalance = 99;
  StartLevel();
  Step();
  EXPECT_FALSE(Model("Size").Buy()) << "one short of the price";
  EXPECT_TRUE(log->Contains("[PurchasableItemModel.Buy] CanBuy: False"));
  EXPECT_EQ(record->MoneyBalance, 99);
  EXPECT_EQ(Model("Size").CurrentLevel(), 1);

  // At its maximum an item cannot be bought however rich the player is.
  record->MoneyBalance = kMaxMoney;
  record->SizeUpLumpCurrentLevel = 3;
  StartLevel();
  Step();
  EXPECT_FALSE(Model("Size").CanBuy());
  EXPECT_TRUE(Model("Next").CanBuy()) << "a negative maximum never blocks";
}

TEST_F(EconomyTest, AbductionPaysWeightTimesIncomeValueThenShowsThenSaves) {
  record->IncreaseIncomeCurrentLevel = 2;  // income value 15
  StartLevel();
  Step();
  player->calls.clear();
  player->abductions.Raise(3);
  EXPECT_EQ(record->MoneyBalance, 45);
  EXPECT_EQ(player->calls, std::vector<std::string>{"OnIncome 45"});
  EXPECT_EQ(player->storedBalanceAtIncome, std::vector<int32_t>{0}) << "saved after OnIncome";
  EXPECT_EQ(Stored().MoneyBalance, 45);
  EXPECT_EQ(TextOf("Balance"), "$45");

  // A stored huge balance loads, plays and saturates instead of wrapping.
  record->MoneyBalance = kMaxMoney - 10;
  player->abductions.Raise(3);
  EXPECT_EQ(record->MoneyBalance, kMaxMoney);
  EXPECT_EQ(TextOf("Balance"), "$2.14B");
}

TEST_F(EconomyTest, ASecondInitializeOfTheSameLumpPaysOnce) {
  StartLevel();
  StartLevel();
  player->abductions.Raise(1);
  EXPECT_EQ(record->MoneyBalance, 10);
}

// Once the next level is bought the level is over: the shop closes at once, so a second
// tap, on that button or any other, is neither charged nor applied.
TEST_F(EconomyTest, NextLevelBoughtTwiceIsChargedOnceAndTheShopCloses) {
  int cleared = 0;
  manager->OnBuyNextLevelAuthority.Add([&] { ++cleared; });
  record->MoneyBalance = 2500;
  StartLevel();
  Step();
  EXPECT_TRUE(Model("Next").Buy());
  Step();
  EXPECT_FALSE(Model("Next").Buy());
  EXPECT_FALSE(Model("Size").Buy());
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(Stored().MoneyBalance, 1500);
  EXPECT_EQ(Stored().SizeUpLumpCurrentLevel, 1);
  EXPECT_EQ(TextOf("Balance"), "$1.5K") << "the display follows the purchase";
  EXPECT_TRUE(
      log->Contains("[PurchasableItemModel.Buy] the shop is closed: the level is not playing"));

  manager->NextLevel(1);
  const SaveData stored = Stored();
  EXPECT_EQ(stored.LevelIndex, 1);
  EXPECT_EQ(stored.MoneyBalance, 0);
  EXPECT_EQ(stored.SizeUpLumpCurrentLevel + stored.GainAbsorptionRateCurrentLevel +
                stored.IncreaseIncomeCurrentLevel,
            3);
  StartLevel();
  Step();
  EXPECT_TRUE(Model("Next").Buy() == false && cleared == 1);
  record->MoneyBalance = 1000;
  Step();
  EXPECT_TRUE(Model("Next").Buy());
  EXPECT_EQ(cleared, 2) << "each level may be cleared once";
}

// Before any payment the line shows the expectation (value 10 x 3 per 3 s x the gain
// keeper's 1); after, the money really paid over the last 10 seconds, per second.
TEST_F(EconomyTest, IncomePerSecondIsTheMoneyOfTheLastTenSeconds) {
  StartLevel();
  Step();
  EXPECT_EQ(TextOf("IncomeLine"), "$10/sec");
  const int stepsPerSecond = static_cast<int>(1 / world.Time().FixedDeltaTime() + 0.5f);
  for (int second = 0; second < 12; ++second) {  // $20 at every half second mark
    Step(stepsPerSecond / 2);
    player->abductions.Raise(2);
    Step(stepsPerSecond / 2);
  }
  EXPECT_FLOAT_EQ(manager->IncomePerSecond(), 20);
  EXPECT_EQ(TextOf("IncomeLine"), "$20/sec");
  Step(5 * stepsPerSecond);
  EXPECT_FLOAT_EQ(manager->IncomePerSecond(), 10) << "half the window is without payments";
  Step(5 * stepsPerSecond);
  EXPECT_FLOAT_EQ(manager->IncomePerSecond(), 0);
}

TEST_F(EconomyTest, GainKeeperGainsAboveHalfItsRateAndLetsGoAfterItsHold) {
  GainKeeper& keeper = *Find("Keeper").GetComponent<GainKeeper>();  // halves the gap per step
  keeper.BeginGain();
  Step();
  EXPECT_FLOAT_EQ(keeper.CurrentRate(), 0.5f);
  EXPECT_FALSE(keeper.IsGaining()) << "exactly 0.5 is not gaining";
  Step();
  EXPECT_TRUE(keeper.IsGaining());
  EXPECT_FLOAT_EQ(keeper.CurrentValue(), 1.75f) << "between its minimum 1 and maximum 2";
  Step(40);  // the 0.5 s hold ends and the rate falls back
  EXPECT_LT(keeper.CurrentRate(), 0.01f);
  keeper.BeginGain();
  Step();
  keeper.Reset();
  EXPECT_EQ(keeper.CurrentRate(), 0);
}

}  // namespace
}  // namespace lump
