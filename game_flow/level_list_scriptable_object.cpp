/*
 * Checks a level list in order and returns the first problem as text, or an empty string when it
 * can be played.
 */
#include "game_flow/level_list_scriptable_object.h"

#include "platform/assets/resource_store.h"

namespace lump {

std::string LevelListScriptableObject::Problem(ResourceStore& store) const {
  if (_levels.empty()) return "the list has no levels";
  for (std::size_t i = 0; i < _levels.size(); ++i) {
    const std::string where = "Levels[" + std::to_string(i) + "]: ";
    const LevelBase* level = _levels[i].Get();
    if (!level) return where + "null, not a level template";
    const std::string& name = level->gameObject().Name();
    const std::string byName = std::string(kLevelFolder) + name;
    try {
      // Compares addresses, not names: a load by name may succeed and still give another file's
      // template.
      if (&store.LoadTemplate(byName) == &level->gameObject()) continue;
    } catch (const AssetError&) {
    }
    return where + "its template is named '" + name + "', but " + byName +
           " is not the file it came from";
  }
  return {};
}

}  // namespace lump
