/*
 * Grows the stage by whole shells: SpawnAlongEdge copies the templates of one new row and column
 * out of the table, records the level and refits the walls. Nothing is removed or looked for
 * first, so a shell asked for twice is laid twice.
 */
#include "stage/stage_manager.h"

#include <string>

#include "platform/core/world.h"
#include "stage/stage_element.h"

namespace lump {

void StageManager::Reflect(FieldVisitor& v) {
  v.Required("_stageDataScriptableObject", _stageDataScriptableObject);
  v.Required("_spawnAnchor", _spawnAnchor);
  v.Required("_outsideBlockBoundsLeft", _outsideBlockBoundsLeft);
  v.Required("_outsideBlockBoundsBack", _outsideBlockBoundsBack);
  v.Required("_outsideBlockBoundsRight", _outsideBlockBoundsRight);
  v.Required("_outsideBlockBoundsFront", _outsideBlockBoundsFront);
  v("_stageSize", _stageSize);
}

void StageManager::InitializeStage(int level) {
  for (int shell = 2; shell <= level; ++shell) SpawnAlongEdge(shell);
}

void StageManager::SpawnAlongEdge(int level) {
  // Level 3 with a tile size of 50 gives k = 2 and a = 100: row 2 at x = 0 and 50, column 2 at z =
  // 0 and 50, then the shared corner once, at (100, 100).
  const int k = level - 1;
  const float a = _stageSize * static_cast<float>(k);
  float offset = 0;
  for (int c = 0; c < k; ++c, offset += _stageSize) PlaceTile(k, c, {offset, 0, a});
  offset = 0;
  for (int r = 0; r < k; ++r, offset += _stageSize) PlaceTile(r, k, {a, 0, offset});
  PlaceTile(k, k, {a, 0, a});
  // Must precede UpdateWalls, which takes the number of tiles per side from it.
  _currentLevel = level;
  UpdateWalls();
}

// A hole in the designer's table is reported and skipped, so the rest of the stage still builds.
void StageManager::PlaceTile(int row, int column, Vector3 localPosition) {
  StageElement* tile = _stageDataScriptableObject->At(row, column);
  if (!tile) {
    world().Log().Error("[StageManager] no stage element at row " + std::to_string(row) +
                        ", entry " + std::to_string(column));
    return;
  }
  StageElement& copy = world().Instantiate(*tile);
  copy.transform().SetParent(_spawnAnchor.Get());
  copy.transform().SetLocalPosition(localPosition);
}

// Walls are placed in world space but tiles relative to the anchor, so the two line up only with
// the anchor unturned and unscaled at the origin.
void StageManager::UpdateWalls() {
  const float s = _stageSize;
  const float n = static_cast<float>(_currentLevel);
  const float h = s * n * 0.5f;
  const Vector3 scale{1, 1, n};
  auto place = [&](const Ref<Transform>& wall, Vector3 position) {
    wall->SetLocalScale(scale);
    wall->SetPosition(position);
  };
  place(_outsideBlockBoundsLeft, {0, 0, h});
  place(_outsideBlockBoundsBack, {h, 0, s * n});
  place(_outsideBlockBoundsRight, {s * n, 0, h});
  place(_outsideBlockBoundsFront, {h, 0, 0});
}

}  // namespace lump
