/*
 * Hands each frame's game time to the pointer source, which updates one kept PointerState in
 * place, and passes vibration requests on to the browser in Emscripten builds.
 */
#include "platform/input/input_system.h"

#include "platform/core/world.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Browsers without a vibrator, or that refuse it, simply do nothing.
EM_JS(void, BrowserVibrate, (int milliseconds), {
  if (navigator.vibrate) navigator.vibrate(milliseconds);
});
#endif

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

void InputSystem::Vibrate(int milliseconds) {
  // Counts requests, not buzzes: it goes up even where nothing can vibrate.
  ++_vibrationCount;
#ifdef __EMSCRIPTEN__
  BrowserVibrate(milliseconds);
#else
  (void)milliseconds;
#endif
}

}  // namespace lump
