#pragma once
// A game world for the game-flow tests: a temporary assets folder with the
// game scene, a level list of test levels whose outcome a test sets by hand,
// and a prefs store in a temporary data folder that survives restarts.

#include <memory>
#include <string>
#include <vector>

#include "foundation/enum_name.h"
#include "foundation/find_tagged.h"
#include "foundation/scene_tags.h"
#include "game_flow/game_flow_types.h"
#include "game_flow/main.h"
#include "game_flow/save_data_utilities.h"
#include "platform/assets/resource_store.h"
#include "platform/core/test_folder.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs_store.h"

namespace lump {

// A level whose outcome the test sets; it notes every call it gets.
class ScriptedLevel final : public LevelBase {
  LUMP_COMPONENT(ScriptedLevel)

 public:
  bool cleared = false, failed = false, neededRestart = false;
  std::vector<std::string> calls;

  bool IsCleared() const override { return cleared; }
  bool IsFailed() const override { return failed; }
  bool IsNeededRestart() const override { return neededRestart; }
  void StartLevel() override { calls.push_back("StartLevel"); }
  void ManualUpdate(GameStateMachine&, InputController&) override {}
  void ManualFixedUpdate(GameStateMachine& machine, InputController&) override {
    calls.push_back(std::string("ManualFixedUpdate ") + EnumName(machine.CurrentState()));
  }
  void ManualLateUpdate(GameStateMachine&, InputController&) override {}
};

class GameFlowTestWorld {
 public:
  static constexpr int kLevelCount = 3;

  GameFlowTestWorld() {
    RegisterGameFlowTypes(_registry);
    _registry.RegisterComponent<ScriptedLevel>();
    WriteScene(false);
    WriteLevels("ScriptedLevel");
  }

  // The level templates, each with one level behaviour of the registered `type`.
  void WriteLevels(const std::string& type) {
    std::string list = R"({"type": "LevelListScriptableObject", "Levels": [)";
    for (int i = 0; i < kLevelCount; ++i) {
      const std::string name = "Level" + std::to_string(i);
      Write("Levels/" + name + ".json",
            R"({"name": ")" + name + R"(", "components": [{"type": ")" + type + R"("}]})");
      list += (i ? ", " : "") + std::string(R"({"prefab": "Levels/)") + name + R"("})";
    }
    Write("data/LevelList.json", list + "]}");
  }

  void WriteScene(bool deleteSaveDataOnAwake) {
    Write("scenes/Game.json", std::string(R"({"objects": [{"name": "Main", "tag": "Main",
      "components": [{"type": "Main", "_levelManager": {"ref": "Main/LevelManager#LevelManager"},
                      "_deleteSaveDataOnAwake": )") +
                                  (deleteSaveDataOnAwake ? "true" : "false") + R"(}],
      "children": [
        {"name": "LevelManager", "components": [{"type": "LevelManager",
          "_levelRoot": {"ref": "Main/LevelRoot"}, "_levelList": {"asset": "data/LevelList.json"}}]},
        {"name": "LevelRoot"}]}]})");
  }
  void Write(const std::string& path, const std::string& text) {
    _folder.Write("assets/" + path, text);
  }

  // A fresh world over the same folders (the prefs persist), up to the scene load.
  void OpenWorld() {
    _world.reset();
    _world = std::make_unique<World>();
    _log = &static_cast<MemoryLogSink&>(_world->Log().AddSink(std::make_unique<MemoryLogSink>()));
    _world->Install(std::make_unique<ResourceStore>(*_world, _folder.File("assets"), _registry));
    _world->Install(std::make_unique<PrefsStore>(_folder.File("data"), _world->Log()));
  }
  // Stores `text` under the save key, as an earlier run (or a damaged file) left it.
  void Store(const std::string& text) {
    if (!_world) OpenWorld();
    Prefs().SetString(SaveDataUtilities::kSaveDataKey, text);
    Prefs().Save();
  }
  // Loads the game scene; Main wakes up.
  void Start() {
    if (!_world) OpenWorld();
    _world->Assets().LoadScene("scenes/Game");
  }
  // Runs `frames` frames of exactly one fixed step each.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) _world->Frame(0.02f);
  }

  ComponentRegistry& Registry() { return _registry; }
  World& world() { return *_world; }
  PrefsStore& Prefs() { return _world->Prefs(); }
  const MemoryLogSink& LogSink() const { return *_log; }
  Main& GetMain() { return *FindTagged<Main>(*_world, SceneTags::kMain); }
  LevelManager& Levels() { return *_world->FindObjectOfType<LevelManager>(); }
  GameStateMachine& Machine() { return *GetMain().ServiceLocator().Resolve<GameStateMachine>(); }
  SaveData& Record() { return *GetMain().ServiceLocator().Resolve<SaveData>(); }
  ScriptedLevel* Level() { return dynamic_cast<ScriptedLevel*>(Levels().CurrentLevel()); }
  std::string Stored() { return Prefs().GetString(SaveDataUtilities::kSaveDataKey); }

 private:
  testing::TestFolder _folder;
  ComponentRegistry _registry;
  std::unique_ptr<World> _world;
  MemoryLogSink* _log = nullptr;
};

}  // namespace lump
