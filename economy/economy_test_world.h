/*
 * Builds a small playable economy for tests and lets them watch it from outside. SetUp writes the
 * assets, registers the component types, loads the scene and hands the manager a saved record; a
 * test then edits that record, calls StartLevel and advances time with Step. Effects show up in
 * three places: the shared record, the prefs store read by Stored, and the calls noted by the
 * recording player.
 */
#pragma once
// For the economy's tests: a shop scene (the four item models, their buttons,
// the balance with a bank-note pool, the income line, the gain keeper and the
// manager) loaded from JSON into a world with a prefs store, and a lump that
// notes what the economy asks of it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "economy/economy_types.h"
#include "economy/income_view.h"
#include "economy/infinite_evolution_manager.h"
#include "economy/purchasable_item_presenter.h"
#include "economy/purchasable_item_view.h"
#include "game_flow/save_data_utilities.h"
#include "platform/assets/assets_test_support.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/image.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"

namespace lump::testing {

// Stands in for the lump. Each request is noted as text in order of arrival, such as "SizeUp 2",
// so one comparison checks both the calls and their sequence.
class RecordingPlayer final : public IEvolutionPlayer {
 public:
  std::vector<std::string> calls;
  // Tests raise this to make the manager pay: Raise(3) at an income value of 15 adds 45.
  Event<int32_t> abductions;
  // The stored balance when OnIncome came, to see that saving comes after it.
  std::vector<int32_t> storedBalanceAtIncome;
  // While this is null, OnIncome notes the call but does not look at the store.
  PrefsStore* prefs = nullptr;

  void SizeUp(int32_t level) override { calls.push_back("SizeUp " + std::to_string(level)); }
  void UpdateCatchableVictimCount(int32_t level) override {
    calls.push_back("UpdateCatchableVictimCount " + std::to_string(level));
  }
  void OnIncome(int32_t price) override {
    calls.push_back("OnIncome " + std::to_string(price));
    SaveData stored;
    // A log of its own keeps this extra load out of the messages the tests search.
    Log quiet;
    if (prefs && SaveDataUtilities::TryLoad(*prefs, quiet, stored))
      storedBalanceAtIncome.push_back(stored.MoneyBalance);
  }
  Subscription SubscribeAbductions(AbductionHandler handler) override {
    return abductions.Subscribe(std::move(handler));
  }
};

// A reference is an object's path, then "#" and the component's type. There are two gain keepers:
// the manager uses the one on Economy, while the child Keeper, with its 0.5 multiplier, can be
// driven alone. Of the four items only Size has a button here; the others are bought through their
// models.
inline const char* kShopScene = R"({"objects": [
  {"name": "Economy", "components": [
    {"type": "InfiniteEvolutionManager",
     "_sizeUpLumpPurchasableItemModel": {"ref": "Economy/Size#PurchasableItemModel"},
     "_gainAbsorptionRatePurchasableItemModel": {"ref": "Economy/Capacity#PurchasableItemModel"},
     "_increaseIncomePurchasableItemModel": {"ref": "Economy/Income#PurchasableItemModel"},
     "_nextLevelPurchasableItemModel": {"ref": "Economy/Next#PurchasableItemModel"},
     "_moneyBalanceView": {"ref": "Economy/Balance#MoneyBalanceView"},
     "_incomeView": {"ref": "Economy/IncomeLine#IncomeView"},
     "_speedUpGainKeeper": {"ref": "Economy#GainKeeper"}},
    {"type": "GainKeeper", "_minValue": 1, "_maxValue": 2}],
   "children": [
    {"name": "Keeper", "components": [
      {"type": "GainKeeper", "_chaserDeltaMultiplier": 0.5, "_minValue": 1, "_maxValue": 2}]},
    {"name": "Size", "components": [{"type": "PurchasableItemModel"}]},
    {"name": "Capacity", "components": [{"type": "PurchasableItemModel"}]},
    {"name": "Income", "components": [{"type": "PurchasableItemModel"}]},
    {"name": "Next", "components": [{"type": "PurchasableItemModel"}]},
    {"name": "Balance", "components": [
      {"type": "Text"},
      {"type": "MoneyBalanceView", "_text": {"ref": "Economy/Balance#Text"},
       "_bankNoteIconPrefab": {"prefab": "BankNote"}, "_poolBankNoteIconNum": 3,
       "_bankNoteIconInitialPosition": [10, 20]}]},
    {"name": "IncomeLine", "components": [
      {"type": "Text"}, {"type": "IncomeView", "_text": {"ref": "Economy/IncomeLine#Text"}}]},
    {"name": "SizeButton", "components": [
      {"type": "UiImage"}, {"type": "Button"},
      {"type": "PurchasableItemView", "_button": {"ref": "Economy/SizeButton#Button"},
       "_activeBackgroundSprite": {"asset": "Active.json"},
       "_disactiveBackgroundSprite": {"asset": "Inactive.json"},
       "_buttonBackgroundImage": {"ref": "Economy/SizeButton#UiImage"},
       "_priceText": {"ref": "Economy/SizeButton/Price#Text"},
       "_currentLevelText": {"ref": "Economy/SizeButton/Level#Text"}},
      {"type": "PurchasableItemPresenter",
       "_purchasableItemModel": {"ref": "Economy/Size#PurchasableItemModel"},
       "_purchasableItemView": {"ref": "Economy/SizeButton#PurchasableItemView"}}],
     "children": [{"name": "Price", "components": [{"type": "Text"}]},
                  {"name": "Level", "components": [{"type": "Text"}]}]}]}]})";

// References with nothing before the "#" point to the note's own object. The curves' last keys are
// at 0.5, so the three timers are equally long.
inline const char* kBankNotePrefab = R"({"name": "BankNote", "components": [
  {"type": "RectTransform"}, {"type": "UiImage"},
  {"type": "BankNoteIcon", "_rectTransform": {"ref": "#RectTransform"}, "_image": {"ref": "#UiImage"},
   "_scaleAnimationCurve": {"keys": [[0, 1, 0, 0], [0.5, 1, 0, 0]]},
   "_fadeAnimationCurve": {"keys": [[0, 1, 0, 0], [0.5, 0, 0, 0]]},
   "_positionYAnimationCurve": {"keys": [[0, 0, 0, 0], [0.5, 100, 0, 0]]},
   "_positionXRandomRange": [-50, 50]}]})";

// Size-up 100 + 50 * floor((level - 1)^2) up to level 3, capacity and income
// unlimited, income value 10 + 5 * floor((level - 1)^1.5), next level 1000.
inline const char* kPricesSheet = R"({"type": "PricesSheetScriptableObject",
  "SizeUpLumpBasePrice": 100, "SizeUpLumpAddPriceBase": 50, "SizeUpLumpAddPriceMultiplier": 2,
  "SizeUpLumpMaxLevel": 3,
  "GainAbsorptionRateBasePrice": 80, "GainAbsorptionRateAddPriceBase": 40,
  "GainAbsorptionRateAddPriceMultiplier": 1.5,
  "IncreaseIncomeBasePrice": 120, "IncreaseIncomeAddPriceBase": 60,
  "IncreaseIncomeAddPriceMultiplier": 2,
  "IncomeBaseValue": 10, "IncomeAddValueBase": 5, "IncomeAddValueMultiplier": 1.5,
  "NextLevelPrice": 1000})";

// The base class brings the asset folder, the registry, the store and the world; this one adds the
// economy on top.
class EconomyTest : public AssetFolderTest {
 protected:
  void SetUp() override {
    // Two by two pixels of four bytes each, all 255: opaque white.
    WritePng({2, 2, std::vector<uint8_t>(2 * 2 * 4, 255)}, folder.File("White.png"));
    Write("Active.json", R"({"type": "Sprite", "texture": "White.png"})");
    // Same picture as the active sprite but cut to one pixel, so the two are different sprites.
    Write("Inactive.json", R"({"type": "Sprite", "texture": "White.png", "rect": [0, 0, 1, 1]})");
    Write("BankNote.json", kBankNotePrefab);
    Write("Prices.json", kPricesSheet);
    Write("scenes/Shop.json", kShopScene);
    // The scene names its components by type, so the types must be registered before it is loaded.
    RegisterRenderTypes(registry);
    RegisterUiTypes(registry);
    RegisterEconomyTypes(registry);
    OpenStore();
    // The world takes ownership of the sink; `log` only borrows it. It is added before the scene
    // loads, so messages from loading are caught too.
    log = static_cast<MemoryLogSink*>(&world.Log().AddSink(std::make_unique<MemoryLogSink>()));
    prefs = &world.Install(std::make_unique<PrefsStore>(data.Path().string(), world.Log()));
    player->prefs = prefs;
    store->LoadScene("scenes/Shop");
    manager = world.FindObjectOfType<InfiniteEvolutionManager>();
    // Saved before anything is played, so Stored has a record to load even when the test has
    // bought nothing.
    SaveDataUtilities::Save(*prefs, *record);  // as the game's start does
    // The manager gets the same shared record the tests hold, so a balance set on `record` later
    // reaches it without another Prepare.
    manager->Prepare(record);
  }

  // Binds the manager to the test lump and the sheet, as a level's start does.
  // The level is built and played: the economy bound to it and its shop open, as the game
  // flow does.
  void StartLevel() {
    manager->Initialize(store->Load<PricesSheetScriptableObject>("Prices"), player, {});
    // Purchases are refused while the shop is closed, so a test that buys needs this as well as
    // Initialize. Both can be repeated within one test, to start the next level or to bind the
    // same lump again.
    manager->SetShopOpen(true);
  }
  void Step(int fixedSteps = 1) {
    // Each frame lasts exactly one fixed step, so n counts fixed steps and a test can turn seconds
    // into steps by dividing by FixedDeltaTime.
    for (int i = 0; i < fixedSteps; ++i) world.Frame(world.Time().FixedDeltaTime());
  }
  PurchasableItemModel& Model(const std::string& name) {
    return *Find(name).GetComponent<PurchasableItemModel>();
  }
  GameObject& Find(const std::string& path) {
    // Paths start below the manager's object: "SizeButton/Price", not "Economy/SizeButton/Price".
    // The result is dereferenced at once, so the path must exist in the scene.
    return world.FindObjectOfType<InfiniteEvolutionManager>()->transform().Find(path)->gameObject();
  }
  std::string TextOf(const std::string& path) { return Find(path).GetComponent<Text>()->GetText(); }
  // Reads what was really saved, which differs from `record` after a test edits the latter
  // directly. A failed load fails the test but still returns a default record.
  SaveData Stored() {
    SaveData stored;
    EXPECT_TRUE(SaveDataUtilities::TryLoad(*prefs, world.Log(), stored));
    return stored;
  }
  // Joins key and value as in "money: 0 income/sec 10.00"; an unknown key gives an empty string.
  std::string StatusLine(const std::string& key) {
    auto it = world.Status().Entries().find(key);
    return it == world.Status().Entries().end() ? "" : key + ": " + it->second.value;
  }

  TestFolder data;
  MemoryLogSink* log = nullptr;
  PrefsStore* prefs = nullptr;
  InfiniteEvolutionManager* manager = nullptr;
  // Shared with the manager from SetUp on; change its fields rather than pointing this at a new
  // record, which the manager would not see.
  std::shared_ptr<SaveData> record = std::make_shared<SaveData>(0);
  std::shared_ptr<RecordingPlayer> player = std::make_shared<RecordingPlayer>();
};

}  // namespace lump::testing
