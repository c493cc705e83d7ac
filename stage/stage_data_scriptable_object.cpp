/*
 * Finds a tile template by row and entry, checking the column against that row's own length, since
 * rows may differ in length.
 */
#include "stage/stage_data_scriptable_object.h"

namespace lump {

StageElement* StageDataScriptableObject::At(int row, int column) const {
  if (row < 0 || row >= static_cast<int>(StageElements.size())) return nullptr;
  const auto& entries = StageElements[static_cast<size_t>(row)].StageElements;
  if (column < 0 || column >= static_cast<int>(entries.size())) return nullptr;
  return entries[static_cast<size_t>(column)].Get();
}

}  // namespace lump
