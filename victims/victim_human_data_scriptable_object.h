/*
 * Holds the colours from which each human's controller picks a skin at random; an empty list
 * leaves humans white.
 */
#pragma once
// The skin colours humans wear.

#include <vector>

#include "platform/assets/asset.h"
#include "platform/core/color.h"

namespace lump {

class VictimHumanDataScriptableObject final : public ScriptableObject {
  LUMP_SCRIPTABLE_OBJECT(VictimHumanDataScriptableObject)

 public:
  void Reflect(FieldVisitor& v) override { v("VictimHumanSkins", VictimHumanSkins); }
  std::vector<Color> VictimHumanSkins;
};

}  // namespace lump
