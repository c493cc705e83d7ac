#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/transform.h"

namespace lump {

// Turns by _deltaRotationDegree (Euler degrees) about its own axes each
// fixed step.
class AutoRotation final : public Behaviour {
  LUMP_COMPONENT(AutoRotation)

 public:
  void FixedUpdate() override;
  void Reflect(FieldVisitor& v) override { v("_deltaRotationDegree", _deltaRotationDegree); }

 private:
  Vector3 _deltaRotationDegree;
};

}  // namespace lump
