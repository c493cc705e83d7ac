/*
 * Drives the shake through a balance view in a small scene loaded from JSON: each check sets one
 * or more balances within a fixed step and asks whether the shake has begun. The checks share one
 * scene, so each starts from the balance the last one left, and their order matters.
 */
#include "game/cash_in_shake.h"

#include <gtest/gtest.h>

#include "economy/economy_types.h"
#include "presentation/presentation_test_support.h"

namespace lump {
namespace {

class CashInShakeTest : public testing::PresentationTest {
 protected:
  void SetUp() override {
    RegisterEconomyTypes(registry);
    registry.RegisterComponent<CashInShake>();
    LoadScene(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Money", "components": [{"type": "RectTransform"}, {"type": "Text"},
        {"type": "MoneyBalanceView", "_text": {"ref": "Canvas/Money#Text"}},
        {"type": "ObjectShake", "_targetTransform": {"ref": "Canvas/Money"},
         "_shakeIntensity": 10, "_shakeDecay": 1},
        {"type": "CashInShake", "_moneyBalanceView": {"ref": "Canvas/Money#MoneyBalanceView"},
         "_objectShake": {"ref": "Canvas/Money#ObjectShake"}, "_minimumCashIn": 50,
         "_shareOfBalance": 0.2}]}]})");
  }
  MoneyBalanceView& View() { return Get<MoneyBalanceView>("Canvas/Money"); }
  bool Shaking() { return Get<ObjectShake>("Canvas/Money").IsShaking(); }
  // One fixed step whose payments bring the balance to each of `balances`.
  bool PayInOneStep(std::initializer_list<int32_t> balances) {
    // These steps also move the fixed step count on, so the payments below start a new sum.
    Steps(20);  // any shake is over
    EXPECT_FALSE(Shaking());
    for (int32_t b : balances) View().SetMoneyBalance(b);
    return Shaking();
  }
};

TEST_F(CashInShakeTest, ShakesOnlyForACashInLargeAgainstTheBalance) {
  EXPECT_FALSE(PayInOneStep({5000})) << "the saved balance showing up at start";
  EXPECT_EQ(Get<Text>("Canvas/Money").GetText(), "$5K") << "shown without a pool of notes";
  EXPECT_FALSE(PayInOneStep({5040})) << "below the minimum";
  // The rise of 460 passes the minimum of 50 but not a fifth of 5040, which is 1008.
  EXPECT_FALSE(PayInOneStep({5500})) << "a small share of the balance";
  EXPECT_TRUE(PayInOneStep({5900, 6300, 6700})) << "the victims of one cash-in add up";
  EXPECT_FALSE(PayInOneStep({100})) << "a purchase";
  // From 100, a rise of 60 passes both the minimum of 50 and the share of 20.
  EXPECT_TRUE(PayInOneStep({160}));
}

}  // namespace
}  // namespace lump
