/*
 * Deactivates each listed object once, during Awake, skipping references that are unset.
 */
#include "presentation/disable_objects_on_awake.h"

#include "platform/core/game_object.h"

namespace lump {

void DisableObjectsOnAwake::Awake() {
  for (auto& object : _objects)
    if (object) object->SetActive(false);
}

}  // namespace lump
