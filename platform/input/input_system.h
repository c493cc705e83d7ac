#pragma once
// The world's input service: samples the pointer source once at the start of
// every frame, so every behaviour of that frame sees the same picture.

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

 private:
  World& _world;
  std::unique_ptr<PointerSource> _source;
  PointerState _state;
};

}  // namespace lump
