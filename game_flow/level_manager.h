#pragma once
// Keeps the index of the current level, builds that level from its template
// under the level root, and advances the index with wrap-around.

#include <cstdint>
#include <memory>
#include <string>

#include "game_flow/level_base.h"
#include "game_flow/level_list_scriptable_object.h"

namespace lump {

class LevelManager final : public Behaviour {
  LUMP_COMPONENT(LevelManager)

 public:
  void Reflect(FieldVisitor& v) override {
    v.Required("_levelRoot", _levelRoot);
    v.Required("_levelList", _levelList);
    v("_enabledDebugLevel", _enabledDebugLevel);
    v("_debugInitialLevelIndex", _debugInitialLevelIndex);
  }

  // Null before the first load, or when the last load failed.
  LevelBase* CurrentLevel() const { return _currentLevel.Get(); }
  int32_t CurrentLevelIndex() const { return _currentLevelIndex; }
  int32_t InitialLevelIndex() const { return 0; }
  int32_t LevelCount() const { return _levelList->Count(); }

  // No check: LoadLevel reports an index outside the list.
  void SetLevelIndex(int32_t levelIndex) { _currentLevelIndex = levelIndex; }
  // `index` brought into [0, LevelCount()) by wrapping around; needs at least one level.
  int32_t WrapLevelIndex(int32_t index) const;

  // Destroys everything under the level root at once, then builds the current level there.
  void LoadLevel();
  // The next index, the last level followed by the first.
  void NextLevel();

 private:
  LevelBase* Build(GameObject& levelTemplate, Transform& root);
  std::string ListName() const;
  void LogError(const std::string& problem);

  Ref<Transform> _levelRoot;
  std::shared_ptr<LevelListScriptableObject> _levelList;
  bool _enabledDebugLevel = false;
  int32_t _debugInitialLevelIndex = 0;
  Ref<LevelBase> _currentLevel;
  int32_t _currentLevelIndex = 0;
};

}  // namespace lump
