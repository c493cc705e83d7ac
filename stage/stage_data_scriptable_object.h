#pragma once
// The stage's tile templates, a row of entries per shell.

#include <vector>

#include "platform/assets/asset.h"
#include "stage/stage_element.h"

namespace lump {

class StageDataScriptableObject final : public ScriptableObject {
  LUMP_SCRIPTABLE_OBJECT(StageDataScriptableObject)

 public:
  struct RowStageElements {
    std::vector<Ref<StageElement>> StageElements;
    void Reflect(FieldVisitor& v) { v("StageElements", StageElements); }
  };
  void Reflect(FieldVisitor& v) override { v("StageElements", StageElements); }
  // The template at row `row`, entry `column`, or null when the table has none.
  StageElement* At(int row, int column) const;

  std::vector<RowStageElements> StageElements;
};

}  // namespace lump
