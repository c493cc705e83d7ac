#pragma once
// The level templates in play order; an index into this list is what the
// save record keeps as LevelIndex.

#include <cstdint>
#include <vector>

#include "game_flow/level_base.h"
#include "platform/assets/asset.h"

namespace lump {

class LevelListScriptableObject final : public ScriptableObject {
  LUMP_SCRIPTABLE_OBJECT(LevelListScriptableObject)

 public:
  void Reflect(FieldVisitor& v) override { v("Levels", _levels); }

  const std::vector<Ref<LevelBase>>& Levels() const { return _levels; }
  int32_t Count() const { return static_cast<int32_t>(_levels.size()); }

 private:
  std::vector<Ref<LevelBase>> _levels;
};

}  // namespace lump
