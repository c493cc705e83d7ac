#pragma once

#include "platform/core/behaviour.h"

namespace lump {

// Marks a tile template.
class StageElement final : public Behaviour {
  LUMP_COMPONENT(StageElement)
};

}  // namespace lump
