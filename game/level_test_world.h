#pragma once
// For tests only: the shipped game (its scene, levels and templates) in a
// headless world, with a scripted finger, stepped one fixed step per frame.
// Tests reach the level, the lump and the crowd, and can drop victims from
// the real templates where they want them.

#include <memory>
#include <string>
#include <vector>

#include "foundation/find_tagged.h"
#include "foundation/scene_tags.h"
#include "game_flow/evolution_manager_base.h"
#include "game_flow/level/level.h"
#include "game_flow/main.h"
#include "platform/app/game_app.h"
#include "platform/assets/resource_store.h"
#include "platform/core/test_folder.h"
#include "platform/input/scripted_pointer_source.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/render_device.h"
#include "victims/crowd_manager.h"
#include "victims/victim_human.h"
#include "victims/victim_props.h"

namespace lump::testing {

class LevelTestWorld {
 public:
  static constexpr float kStep = 0.02f;

  struct Options {
    int levelIndex = 0;  // stored as the saved level before the game starts
    int screenWidth = 540;
    int screenHeight = 960;
    std::string dataDir;     // a fresh folder when empty; a shared one plays a "next start"
    std::string saveRecord;  // the stored record's JSON, when not only the level is given
  };

  static Options AtLevel(int levelIndex) {
    Options o;
    o.levelIndex = levelIndex;
    return o;
  }

  explicit LevelTestWorld(std::vector<ScriptedTouchEvent> touches = {}, int levelIndex = 0)
      : LevelTestWorld(std::move(touches), AtLevel(levelIndex)) {}
  LevelTestWorld(std::vector<ScriptedTouchEvent> touches, const Options& o) {
    const int levelIndex = o.levelIndex;
    AppOptions options;
    options.headless = true;
    options.seed = 7;
    options.screenWidth = o.screenWidth;
    options.screenHeight = o.screenHeight;
    options.dataDir = o.dataDir.empty() ? _folder.File("data") : o.dataDir;
    options.assetsDir = std::string(LUMP_SOURCE_DIR) + "/assets";
    _app = std::make_unique<GameApp>(options,
                                     std::make_unique<ScriptedPointerSource>(std::move(touches)));
    World().Time().SetFixedDeltaTime(kStep);
    if (!o.saveRecord.empty())
      World().Prefs().SetString("SAVE_DATA_KEY", o.saveRecord);
    else if (levelIndex != 0)
      World().Prefs().SetString("SAVE_DATA_KEY",
                                "{\"LevelIndex\":" + std::to_string(levelIndex) + "}");
    _app->LoadScene();
    Step(2);  // Loading, then Playing
  }

  lump::World& World() { return _app->World(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) World().Frame(kStep);
  }
  double Seconds() const { return _app->World().Time().FixedTime(); }

  lump::Level& Level() {
    auto* level =
        dynamic_cast<lump::Level*>(World().FindObjectOfType<LevelManager>()->CurrentLevel());
    EXPECT_NE(level, nullptr);
    return *level;
  }
  lump::Player& Player() { return *Level().Player(); }
  GameStateMachine& Machine() {
    return *FindTagged<Main>(World(), SceneTags::kMain)
                ->ServiceLocator()
                .Resolve<GameStateMachine>();
  }
  CrowdManager& Crowd() { return *FindTagged<CrowdManager>(World(), SceneTags::kCrowdManager); }
  std::string Status(const std::string& key) {
    auto it = World().Status().Entries().find(key);
    return it == World().Status().Entries().end() ? "" : it->second.value;
  }

  // A victim from the template at `prefab`, free on the stage at `position`, in its crowd.
  template <class Victim = VictimBase>
  Victim& Drop(const std::string& prefab, Vector3 position) {
    GameObject& copy = World().Instantiate(World().Assets().LoadTemplate(prefab));
    auto* victim = copy.GetComponent<Victim>();
    EXPECT_NE(victim, nullptr) << prefab;
    copy.transform().SetParent(Crowd().GetSpawnAnchor(victim->VictimType()));
    copy.transform().SetPosition(position);
    return *victim;
  }
  // Moves the lump's body to `position` (it jumps there at the next step).
  void PlaceLump(Vector3 position) {
    Player().transform().SetPosition(position);
    Player().GetComponent<Rigidbody>()->SetVelocity(Vector3::Zero());
  }

 private:
  TestFolder _folder;
  std::unique_ptr<GameApp> _app;
};

}  // namespace lump::testing
