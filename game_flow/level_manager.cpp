/*
 * Builds the level at the current index under the level root and moves that index on. LoadLevel
 * clears the root, checks the index and the list entry, loads the template by name and hands it to
 * Build. NextLevel only changes the index, so the new level appears with the following LoadLevel.
 */
#include "game_flow/level_manager.h"

#include <string>

#include "platform/assets/resource_store.h"
#include "platform/core/world.h"

namespace lump {

int32_t LevelManager::WrapLevelIndex(int32_t index) const {
  const int32_t count = LevelCount();
  // The remainder takes the sign of the index: with 3 levels, -4 % 3 is -1, and adding 3 gives 2.
  const int32_t wrapped = index % count;
  return wrapped < 0 ? wrapped + count : wrapped;
}

void LevelManager::LoadLevel() {
  // Cleared before anything can fail, so each early return below leaves no current level.
  _currentLevel = nullptr;
  Transform& root = *_levelRoot;
  while (root.ChildCount() > 0)
    world().DestroyImmediate(root.GetChild(root.ChildCount() - 1).gameObject());

  world().Log().Info(
      "[LevelManger] LoadLevel - level index: " + std::to_string(_currentLevelIndex) +
      ", level count: " + std::to_string(LevelCount()));
  if (_currentLevelIndex < 0 || _currentLevelIndex >= LevelCount()) {
    LogError("level index " + std::to_string(_currentLevelIndex) + " is outside the level list " +
             ListName());
    return;
  }
  const LevelBase* listed = _levelList->Levels()[_currentLevelIndex].Get();
  if (!listed) {  // a list entry the editor left empty
    LogError("the level list " + ListName() + " has no template at index " +
             std::to_string(_currentLevelIndex));
    return;
  }
  // The list entry supplies only the name; the template built is the one the asset store finds
  // under that path.
  const std::string path = kLevelFolder + listed->gameObject().Name();
  GameObject* levelTemplate = nullptr;
  try {
    levelTemplate = &world().Assets().LoadTemplate(path);
  } catch (const AssetError& e) {
    LogError(std::string("cannot load the level template: ") + e.what());
    return;
  }
  _currentLevel = Build(*levelTemplate, root);
}

LevelBase* LevelManager::Build(GameObject& levelTemplate, Transform& root) {
  GameObject& level = world().Instantiate(levelTemplate, &root);
  world().Log().Info("[LevelManger] LoadLevel - current level obj name: " + level.Name());
  LevelBase* behaviour = level.GetComponent<LevelBase>();
  // The object stays under the root even without a level behaviour; the next LoadLevel removes it.
  if (!behaviour) LogError("the template " + levelTemplate.Name() + " has no level behaviour");
  return behaviour;
}

void LevelManager::NextLevel() {
  if (LevelCount() == 0) {
    LogError("the level list " + ListName() + " is empty");
    return;
  }
  // Wrapped first as well, so an unchecked index cannot overflow.
  _currentLevelIndex = WrapLevelIndex(WrapLevelIndex(_currentLevelIndex) + 1);
  world().Log().Info(
      "[LevelManger] NextLevel - level index: " + std::to_string(_currentLevelIndex) +
      ", level count: " + std::to_string(LevelCount()));
}

std::string LevelManager::ListName() const {
  return _levelList->AssetPath() + " (" + std::to_string(LevelCount()) + " levels)";
}

void LevelManager::LogError(const std::string& problem) {
  world().Log().Error("[LevelManger] " + problem);
}

}  // namespace lump
