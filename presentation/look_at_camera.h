#pragma once

#include "platform/core/behaviour.h"

namespace lump {

// Takes the main camera's world rotation each fixed step. A label under it
// reads from the camera when it faces away from its forward (TextMesh
// reads towards its forward, so such a label is turned half round).
class LookAtCamera final : public Behaviour {
  LUMP_COMPONENT(LookAtCamera)

 public:
  void FixedUpdate() override;
};

}  // namespace lump
