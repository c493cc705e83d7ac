// The shop button, the balance with its bank notes, through the shop scene.
#include <gtest/gtest.h>

#include <limits>

#include "economy/economy_test_world.h"
#include "economy/purchasable_item_presenter.h"

namespace lump {
namespace {

using testing::EconomyTest;

// Drives the view directly, without a purchase. A level below the maximum reads as both numbers
// even when the maximum is the largest int32, a level equal to it reads "Max", and a maximum of -1
// hides the text.
TEST_F(EconomyTest, LevelTextReadsLevelOfMaximumMaxOrNothing) {
  PurchasableItemView& view = *Find("SizeButton").GetComponent<PurchasableItemView>();
  Text& level = *Find("SizeButton/Level").GetComponent<Text>();
  EXPECT_FALSE(level.Enabled()) << "hidden until a level is shown";
  const struct {
    int32_t current, max;
    bool shown;
    const char* text;
  } cases[] = {
      {1, std::numeric_limits<int32_t>::max(), true, "1 / 2147483647"},
      {3, 10, true, "3 / 10"},
      {10, 10, true, "Max"},
      {1, -1, false, nullptr},
  };
  for (const auto& c : cases) {
    view.UpdateCurrentLevelView(c.current, c.max);
    EXPECT_EQ(level.Enabled(), c.shown) << c.current << " of " << c.max;
    // A hidden text has no expected wording, so only its enabled state is checked.
    if (c.text) {
      EXPECT_EQ(level.GetText(), c.text);
    }
  }
}

TEST_F(EconomyTest, ButtonAtItsMaximumShowsMaxOnTheInactiveBackground) {
  // Plenty of money, so that a short balance cannot be what turns the background inactive.
  record->MoneyBalance = 100000;
  StartLevel();
  Step();
  UiImage& background = *Find("SizeButton").GetComponent<UiImage>();
  EXPECT_EQ(background.GetSprite(), store->Load<Sprite>("Active"));
  // The record is changed behind the item's back, so the level is started again to bring the new
  // figure to the button.
  record->SizeUpLumpCurrentLevel = 3;
  StartLevel();
  Step();
  EXPECT_EQ(TextOf("SizeButton/Level"), "Max");
  EXPECT_EQ(background.GetSprite(), store->Load<Sprite>("Inactive"));
}

TEST_F(EconomyTest, ClickOnAShopButtonLogsAndBuys) {
  record->MoneyBalance = 100;
  StartLevel();
  Step();
  int clicks = 0;
  Find("SizeButton").GetComponent<PurchasableItemPresenter>()->OnClickPurchaseButton.Add([&] {
    ++clicks;
  });
  // Raises the button's own click event, so the whole path runs: presenter, purchase, record, and
  // the price text for level 2.
  Find("SizeButton").GetComponent<Button>()->OnClick().Raise();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log->Contains("[PurchasableItemPresenter.Awake] click purchase button"));
  EXPECT_EQ(record->SizeUpLumpCurrentLevel, 2);
  EXPECT_EQ(TextOf("SizeButton/Price"), "$150");
}

// A pool of three throws its notes in turn; a falling balance throws none.
TEST_F(EconomyTest, RisingBalanceThrowsBankNotesInTurn) {
  MoneyBalanceView& view = *Find("Balance").GetComponent<MoneyBalanceView>();
  std::vector<UiImage*> notes;
  Transform* root = Find("Balance").transform().Find("BankNoteIcons");
  ASSERT_NE(root, nullptr);
  for (int i = 0; i < root->ChildCount(); ++i)
    notes.push_back(root->GetChild(i).gameObject().GetComponent<UiImage>());
  ASSERT_EQ(notes.size(), 3u);
  const auto shown = [&] {
    int n = 0;
    for (UiImage* note : notes) n += note->Enabled();
    return n;
  };
  // Awake hides the pooled notes, and the balance has not risen yet.
  EXPECT_EQ(shown(), 0);
  std::vector<std::pair<int32_t, int32_t>> rises;
  Subscription s = view.OnRise.Subscribe([&](int32_t from, int32_t to) {
    rises.push_back({from, to});
  });
  view.SetMoneyBalance(10);
  view.SetMoneyBalance(20);
  EXPECT_EQ(shown(), 2);
  // The view picks a note before it compares balances, so this fall uses up the third note's turn
  // without showing it.
  view.SetMoneyBalance(5);
  EXPECT_EQ(shown(), 2) << "a fall throws nothing";
  EXPECT_EQ(TextOf("Balance"), "$5");
  view.SetMoneyBalance(6);  // the pool's turn came round to the first note again
  EXPECT_EQ(shown(), 2);
  EXPECT_EQ(rises, (std::vector<std::pair<int32_t, int32_t>>{{0, 10}, {10, 20}, {5, 6}}))
      << "rises only";
  // Child 0 was thrown at 10 and again at 6; these steps give its animation time to move it.
  Step(10);
  const Vector2 p =
      root->GetChild(0).gameObject().GetComponent<RectTransform>()->AnchoredPosition();
  EXPECT_GT(p.y, 0) << "a thrown note rises";
}

}  // namespace
}  // namespace lump
