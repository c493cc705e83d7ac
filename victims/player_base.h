#pragma once
// What a victim sees of the lump that hunts it: where its body is and how
// big its core has grown. The lump (player/) derives from this, so victims
// look at the lump without depending on the folder that catches them.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace lump {

class PlayerBase : public Behaviour {
 public:
  static const char* TypeName() { return "Player"; }

  virtual Vector3 WorldPosition() const = 0;
  virtual Vector3 CurrentScale() const = 0;
};

}  // namespace lump
