#pragma once
// The bases of the characters' decision makers.

#include "platform/core/behaviour.h"
#include "victims/character_movement.h"

namespace lump {

class AIController : public Behaviour {
 public:
  static const char* TypeName() { return "AIController"; }
};

// A decision maker that steers a CharacterMovement.
class AvoidableAIController : public AIController {
 public:
  virtual void Initialize(CharacterMovement* characterMovement) {
    _characterMovement = characterMovement;
  }

 protected:
  CharacterMovement* Movement() const { return _characterMovement.Get(); }

 private:
  Ref<CharacterMovement> _characterMovement;
};

}  // namespace lump
