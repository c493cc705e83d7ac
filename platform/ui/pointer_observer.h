#pragma once
// Something that watches the pointer through the UI event system without
// being a UI element (a hidden gesture, say). Each frame, after the event
// system has handled the pointer, it probes every observer once for it.
// Observers never take part in hit tests, so they change no other input.

#include "platform/core/vector.h"

namespace lump {

class Camera;

struct PointerEventData {
  Vector2 position;  // pixels from the bottom-left corner
  // Set while the pointer is held down (and in the frame it went down).
  bool eligibleForClick = false;
};

class PointerObserver {
 public:
  virtual ~PointerObserver() = default;
  // The camera this observer's events belong to; may be null.
  virtual Camera* EventCamera() const = 0;
  virtual void Probe(const PointerEventData& pointer) = 0;
};

}  // namespace lump
