/*
 * Enters the economy's eight scene components and its one data asset type in the registry the
 * caller passes in. Components and scriptable objects go through separate registration calls, so a
 * new type needs the call that matches its kind.
 */
#include "economy/economy_types.h"

#include "economy/bank_note_icon.h"
#include "economy/gain_keeper.h"
#include "economy/income_view.h"
#include "economy/infinite_evolution_manager.h"
#include "economy/money_balance_view.h"
#include "economy/prices_sheet_scriptable_object.h"
#include "economy/purchasable_item_model.h"
#include "economy/purchasable_item_presenter.h"
#include "economy/purchasable_item_view.h"
#include "platform/assets/component_registry.h"

namespace lump {

void RegisterEconomyTypes(ComponentRegistry& registry) {
  registry.RegisterComponent<PurchasableItemModel>();
  registry.RegisterComponent<PurchasableItemView>();
  registry.RegisterComponent<PurchasableItemPresenter>();
  registry.RegisterComponent<MoneyBalanceView>();
  registry.RegisterComponent<IncomeView>();
  registry.RegisterComponent<BankNoteIcon>();
  registry.RegisterComponent<GainKeeper>();
  registry.RegisterComponent<InfiniteEvolutionManager>();
  // The prices sheet is a data asset, not a behaviour.
  registry.RegisterScriptableObject<PricesSheetScriptableObject>();
}

}  // namespace lump
