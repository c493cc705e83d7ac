#pragma once
// On its first frame, creates the ad wrapper from its template unless one
// already exists, so the wrapper is made once per run however many scenes
// carry a launcher. The wrapper is a root object: level loads and retries
// rebuild only what is under the level root, and scene loads keep it.

#include "platform/core/behaviour.h"

namespace lump {

class ScalabilityAdWrapperLauncher final : public Behaviour {
  LUMP_COMPONENT(ScalabilityAdWrapperLauncher)

 public:
  static constexpr const char* kWrapperPath = "Zorvo/HyperCasual/Prefabs/ScalabilityAdWrapper";

  void Start() override;
};

}  // namespace lump
