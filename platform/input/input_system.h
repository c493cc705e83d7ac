#pragma once
// The world's input service: samples the pointer source once at the start of
// every frame, so every behaviour of that frame sees the same picture. It
// also gives the short buzz of a phone in the hand: in the browser through
// navigator.vibrate (silent where the device has none), elsewhere only
// counted.

#include <memory>

#include "platform/core/subsystem.h"
#include "platform/input/pointer_source.h"

namespace lump {

class World;

class InputSystem final : public Subsystem {
 public:
  static constexpr ServiceSlot kServiceSlot = ServiceSlot::Input;

  // With no source the picture stays empty: no touches, no button, the given screen.
  InputSystem(World& world, std::unique_ptr<PointerSource> source, int screenWidth,
              int screenHeight);
  ~InputSystem() override;

  const PointerState& State() const { return _state; }
  PointerSource* Source() const { return _source.get(); }

  void OnFrameStart() override;

  void Vibrate(int milliseconds);
  int VibrationCount() const { return _vibrationCount; }

 private:
  World& _world;
  std::unique_ptr<PointerSource> _source;
  PointerState _state;
  int _vibrationCount = 0;
};

}  // namespace lump
