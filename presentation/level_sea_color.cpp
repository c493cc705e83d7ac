/*
 * Looks for the sea once, at Start, and hands it this level's colour; if none is found, a warning
 * names the object.
 */
#include "presentation/level_sea_color.h"

#include "platform/core/world.h"
#include "presentation/polygon_sea_controller.h"

namespace lump {

void LevelSeaColor::Start() {
  if (auto* sea = world().FindObjectOfType<PolygonSeaController>()) {
    sea->SetBaseColor(_seaColor);
  } else {
    world().Log().Warning("[LevelSeaColor] Start - no sea in the scene for " + gameObject().Name());
  }
}

}  // namespace lump
