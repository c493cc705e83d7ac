#pragma once
// Engine services that take part in the frame (physics, rendering, input,
// audio) derive from Subsystem and are installed into a World. Hooks run in
// the order the subsystems were installed.

namespace lump {

class GameObject;

// Services with a named accessor on World declare their slot:
//   static constexpr ServiceSlot kServiceSlot = ServiceSlot::Physics;
enum class ServiceSlot { Physics, Render, Assets, Prefs, Input, Audio, Ui, Ads, Count };

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  // After time advanced, before any fixed step: sample the pointer.
  virtual void OnFrameStart() {}
  // Inside each fixed step after FixedUpdate and fixed-step routines: the
  // physics step and its contact reports.
  virtual void OnFixedStep() {}
  // After LateUpdate: draw.
  virtual void OnRender() {}
  // After end-of-frame routines and destruction: flush what must persist.
  virtual void OnEndOfFrame() {}
};

}  // namespace lump
