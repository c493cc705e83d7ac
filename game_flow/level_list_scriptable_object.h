#pragma once
// The level templates in play order; an index into this list is what the
// save record keeps as LevelIndex.

#include <cstdint>
#include <string>
#include <vector>

#include "game_flow/level_base.h"
#include "platform/assets/asset.h"

namespace lump {

// Where level templates live; a level is loaded by its template's name in here.
inline constexpr const char* kLevelFolder = "Levels/";

class LevelListScriptableObject final : public ScriptableObject {
  LUMP_SCRIPTABLE_OBJECT(LevelListScriptableObject)

 public:
  void Reflect(FieldVisitor& v) override { v("Levels", _levels); }

  // The level manager plays a level by loading "Levels/" + its template's name,
  // so a list the game cannot play through is refused when it loads: empty, a
  // null entry, or a template whose name leads to another file (or none).
  std::string Problem(ResourceStore& store) const override;

  const std::vector<Ref<LevelBase>>& Levels() const { return _levels; }
  int32_t Count() const { return static_cast<int32_t>(_levels.size()); }

 private:
  std::vector<Ref<LevelBase>> _levels;
};

}  // namespace lump
