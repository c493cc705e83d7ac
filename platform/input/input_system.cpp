#include "platform/input/input_system.h"

#include "platform/core/world.h"

namespace lump {

InputSystem::InputSystem(World& world, std::unique_ptr<PointerSource> source, int screenWidth,
                         int screenHeight)
    : _world(world), _source(std::move(source)) {
  _state.screenWidth = screenWidth;
  _state.screenHeight = screenHeight;
}

InputSystem::~InputSystem() = default;

void InputSystem::OnFrameStart() {
  if (_source) _source->Sample(_world.Time().GameTime(), _state);
}

}  // namespace lump
