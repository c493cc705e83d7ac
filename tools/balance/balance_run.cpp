/*
 * Plays one headless game frame by frame and returns its recording as JSON. A data folder is
 * emptied first, optionally given a save that starts at a later level, and handed to the game.
 * While the game is in its playing state, the loop samples the balance and notes when shop items
 * become affordable; the events come from the run report at the end. The folder is deleted after
 * the game object has been destroyed.
 */
#include "tools/balance/balance_run.h"

#include <unistd.h>
#include <cmath>

#include <filesystem>
#include <utility>
#include <vector>

#include "economy/purchasable_item_model.h"
#include "game_flow/main.h"
#include "game_flow/save_data_utilities.h"
#include "platform/app/game_app.h"
#include "platform/app/run_report.h"
#include "platform/input/pointer_source.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/render_device.h"

namespace lump::balance {

namespace {

// Game seconds, not wall time, so the spacing doesn't depend on how fast the frames are computed.
constexpr double kMoneySampleSeconds = 0.5;

// The shop's item models by the names the play screen gives them.
struct WatchedItem {
  const char* item;
  Ref<PurchasableItemModelBase> model;
  bool couldBuy = false;
};

// Scans all game objects for a purchasable model and keeps those whose name is in the table. The
// short names are the ones the recording uses.
std::vector<WatchedItem> WatchShop(World& world) {
  const std::pair<const char*, const char*> names[] = {{"SizeUp", "size"},
                                                       {"GainAbsorptionRate", "capacity"},
                                                       {"IncreaseIncome", "income"},
                                                       {"NextLevel", "next"}};
  std::vector<WatchedItem> items;
  for (int i = 0; i < world.GameObjectCount(); ++i) {
    GameObject& object = world.GameObjectAt(i);
    auto* model = object.GetComponent<PurchasableItemModelBase>();
    if (!model) continue;
    for (const auto& [name, item] : names)
      if (object.Name() == name) items.push_back({item, Ref<PurchasableItemModelBase>(model)});
  }
  return items;
}

int CompletedLevels(const World& world) {
  int completed = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const RunJournal::Entry& entry : world.Journal().Entries())
    completed += entry.event == "level-complete";
  return completed;
}

// A data folder no other run uses, removed once the game that saves into it is gone.
std::filesystem::path FreshDataFolder(const RunSettings& settings) {
  // Style, seed and process id keep parallel runs apart, as in "lump-balance-casual-7-1234".
  // Process ids are reused, so anything left under the same name is cleared first.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("lump-balance-" + std::string(StyleName(settings.style)) + "-" +
       std::to_string(settings.seed) + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  return folder;
}

void StoreFirstLevel(const RunSettings& settings, const std::filesystem::path& data) {
  // Index 0 needs no save: the game then starts from the empty folder.
  if (settings.firstLevel <= 0) return;
  Log quiet;
  PrefsStore prefs(data.string(), quiet);
  SaveDataUtilities::Save(prefs, SaveData(settings.firstLevel));
  prefs.Flush();
}

nlohmann::ordered_json Play(const RunSettings& settings, const std::filesystem::path& data) {
  // Must come before the GameApp is built on the same folder, so that the save is already on disk
  // when the game starts.
  StoreFirstLevel(settings, data);
  AppOptions options;
  options.headless = true;
  options.autoplay = true;
  options.autoplayStyle = settings.style;
  options.seed = settings.seed;
  options.dataDir = data.string();
  options.assetsDir = settings.assetsDir;
  GameApp app(options, nullptr);
  app.LoadScene();
  World& world = app.World();
  RunReport report(world);
  const Main& main = *world.FindWithTag("Main")->GetComponent<Main>();
  const auto record = main.ServiceLocator().Resolve<SaveData>();
  const auto machine = main.ServiceLocator().Resolve<GameStateMachine>();
  std::vector<WatchedItem> shop = WatchShop(world);
  nlohmann::ordered_json money = nlohmann::ordered_json::array();
  nlohmann::ordered_json affordable = nlohmann::ordered_json::array();
  double nextSample = 0;
  // Limits the run by game time: the seconds are turned into a whole number of frames, with the
  // fraction dropped.
  const auto frames = static_cast<long>(settings.seconds / options.frameTime);
  for (long i = 0; i < frames && CompletedLevels(world) < settings.levels; ++i) {
    world.Frame(options.frameTime);
    // Frames outside the playing state are not recorded, and couldBuy keeps its value across them.
    if (!machine->EqualsCurrentState(GameState::Playing)) continue;
    const double t = std::round(world.Time().GameTime() * 100) / 100;
    for (WatchedItem& watched : shop) {
      // Only the change from not affordable to affordable is recorded. An item that stays
      // affordable adds nothing more until it has been out of reach in a recorded frame.
      const bool canBuy = watched.model && watched.model->CanBuy();
      if (canBuy && !watched.couldBuy)
        affordable.push_back({{"t", t},
                              {"level", record->LevelIndex},
                              {"item", watched.item},
                              {"money", record->MoneyBalance}});
      watched.couldBuy = canBuy;
    }
    if (t < nextSample) continue;
    money.push_back({t, record->LevelIndex, record->MoneyBalance});
    // Counted from the sample just taken, not from a fixed grid: a sample at 10.02 puts the next
    // at 10.52 or later.
    nextSample = t + kMoneySampleSeconds;
  }
  nlohmann::ordered_json run;
  run["style"] = StyleName(settings.style);
  run["seed"] = settings.seed;
  run["events"] = nlohmann::ordered_json::parse(report.ToJson())["events"];
  run["money"] = std::move(money);
  run["affordable"] = std::move(affordable);
  return run;
}

}  // namespace

const char* StyleName(AutoplayStyle style) {
  return style == AutoplayStyle::Casual ? "casual" : "expert";
}

nlohmann::ordered_json PlayRun(const RunSettings& settings) {
  const std::filesystem::path data = FreshDataFolder(settings);
  // The game lives inside Play, so it is gone when this returns and can't write into the folder
  // being removed.
  nlohmann::ordered_json run = Play(settings, data);
  std::filesystem::remove_all(data);
  return run;
}

}  // namespace lump::balance
