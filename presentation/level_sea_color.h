#pragma once
// Gives the sea the colour of the level it sits in: when the level starts,
// the scene's sea cross-fades to _seaColor. On the sea itself it sets the
// scene's opening colour, which shows at once.

#include "platform/core/behaviour.h"
#include "platform/core/color.h"

namespace lump {

class LevelSeaColor final : public Behaviour {
  LUMP_COMPONENT(LevelSeaColor)

 public:
  void Start() override;
  void Reflect(FieldVisitor& v) override { v("_seaColor", _seaColor); }

 private:
  Color _seaColor = Color::White();
};

}  // namespace lump
