#pragma once
// The square stage: n x n tiles of side `_stageSize` laid out from the
// origin toward +x and +z, one L-shaped shell at a time, closed by four
// outer walls that are stretched and moved to fit. The tile at row 0,
// column 0 belongs to the scene; the manager adds the shells 2 to n.

#include <memory>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "stage/stage_data_scriptable_object.h"

namespace lump {

class StageManager final : public Behaviour {
  LUMP_COMPONENT(StageManager)

 public:
  void Reflect(FieldVisitor& v) override;

  // Shells 2 to `level`, in that order; nothing for a level of 1 or less.
  void InitializeStage(int level);
  // Adds shell `level` and fits the walls to it.
  void SpawnAlongEdge(int level);

  int CurrentLevel() const { return _currentLevel; }
  float StageSize() const { return _stageSize; }

 private:
  void PlaceTile(int row, int column, Vector3 localPosition);
  void UpdateWalls();

  std::shared_ptr<StageDataScriptableObject> _stageDataScriptableObject;
  Ref<Transform> _spawnAnchor;
  Ref<Transform> _outsideBlockBoundsLeft;
  Ref<Transform> _outsideBlockBoundsBack;
  Ref<Transform> _outsideBlockBoundsRight;
  Ref<Transform> _outsideBlockBoundsFront;
  float _stageSize = 50;
  int32_t _currentLevel = 0;
};

}  // namespace lump
