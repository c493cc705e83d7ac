#include "platform/input/sdl/sdl_input.h"

#include <SDL.h>

#include <algorithm>

namespace lump {

void SdlInput::SetHints() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

SdlInput::SdlInput(SDL_Window* window) : _window(window) {
  SetHints();
  // Controllers plugged in already arrive as SDL_CONTROLLERDEVICEADDED events.
  _controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlInput::~SdlInput() {
  if (_controller) SDL_GameControllerClose(_controller);
  if (_controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
}

void SdlInput::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      _quitRequested = true;
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
        _quitRequested = true;
      HandleKey(e);
      break;
    case SDL_KEYUP:
      HandleKey(e);
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
      HandleController(e);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      EnterBackground();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      _inBackground = false;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) EnterBackground();
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) _inBackground = false;
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) _quitRequested = true;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(e);
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleMouse(e);
      break;
    default:
      break;
  }
}

// A finger on the glass when the app loses focus will never report its
// lift: cancel it, and let go of the mouse button for the same reason.
void SdlInput::EnterBackground() {
  _inBackground = true;
  if (_fingerDown && !_upPending) _upPending = _canceled = true;
  if (_mouse.held) _mouse.held = false, _mouse.wentUp = true;
  _stick.Release();
}

// By position on the keyboard (scancodes), so WASD sits under the same
// fingers on every layout.
void SdlInput::HandleKey(const SDL_Event& e) {
  if (e.key.repeat) return;
  const bool held = e.type == SDL_KEYDOWN;
  switch (e.key.keysym.scancode) {
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_W:
      _stick.SetKey(StickDrag::kUp, held);
      break;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_S:
      _stick.SetKey(StickDrag::kDown, held);
      break;
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_A:
      _stick.SetKey(StickDrag::kLeft, held);
      break;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_D:
      _stick.SetKey(StickDrag::kRight, held);
      break;
    default:
      break;
  }
}

// The first controller plugged in steers with its left stick; another one
// takes over when that one is unplugged.
void SdlInput::HandleController(const SDL_Event& e) {
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    if (!_controller) _controller = SDL_GameControllerOpen(e.cdevice.which);
    return;
  }
  const SDL_JoystickID ours =
      _controller ? SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(_controller)) : -1;
  if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
    if (e.cdevice.which != ours) return;
    SDL_GameControllerClose(_controller);
    _controller = nullptr;
    _stick.SetStick(0, 0);
    for (int i = 0; i < SDL_NumJoysticks() && !_controller; ++i)
      if (SDL_IsGameController(i)) _controller = SDL_GameControllerOpen(i);
    return;
  }
  if (e.caxis.which != ours) return;
  if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)
    return;
  // Axes run -32768..32767, y down.
  const auto axis = [this](SDL_GameControllerAxis a) {
    return std::max(-1.0f, SDL_GameControllerGetAxis(_controller, a) / 32767.0f);
  };
  _stick.SetStick(axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY));
}

void SdlInput::HandleFinger(const SDL_Event& e) {
  if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // a mouse dressed as a touch
  _isTouchSource = true;
  int w = 1, h = 1;
  PixelSize(w, h);
  // SDL's finger positions are 0..1 from the top-left corner.
  Vector2 pixels{e.tfinger.x * w, (1.0f - e.tfinger.y) * h};
  if (e.type == SDL_FINGERDOWN) {
    if (_fingerDown) return;  // only the first finger steers
    _fingerDown = true;
    _fingerId = e.tfinger.fingerId;
    _fingerPosition = _fingerDownPosition = pixels;
    _beganUnreported = true;
    _moved = _upPending = _canceled = false;
    return;
  }
  if (!_fingerDown || e.tfinger.fingerId != _fingerId || _upPending) return;
  _fingerPosition = pixels;
  if (e.type == SDL_FINGERMOTION)
    _moved = true;
  else
    _upPending = true;
}

void SdlInput::HandleMouse(const SDL_Event& e) {
  if (e.type == SDL_MOUSEMOTION) {
    if (e.motion.which == SDL_TOUCH_MOUSEID) return;
    Vector2 p = WindowToPixels(e.motion.x, e.motion.y);
    _mousePosition = {p.x, p.y, 0};
    return;
  }
  if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
  Vector2 p = WindowToPixels(e.button.x, e.button.y);
  _mousePosition = {p.x, p.y, 0};
  if (e.type == SDL_MOUSEBUTTONDOWN && !_mouse.held) {
    _mouse.held = _mouse.wentDown = true;
    _mouse.downPosition = p;
  } else if (e.type == SDL_MOUSEBUTTONUP && _mouse.held) {
    _mouse.held = false;
    _mouse.wentUp = true;
  }
}

void SdlInput::Sample(double gameTime, PointerState& state) {
  state.isTouchSource = _isTouchSource;
  PixelSize(state.screenWidth, state.screenHeight);
  state.mouseButton0 = _mouse;
  state.mousePosition = _mousePosition;
  _mouse.wentDown = _mouse.wentUp = false;

  state.touchCount = 0;
  if (!_fingerDown) return SampleStick(gameTime, state);
  TouchPhase phase = TouchPhase::Stationary;
  if (_beganUnreported) {
    phase = TouchPhase::Began;
    _beganUnreported = false;
  } else if (_upPending) {
    phase = _canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    _fingerDown = false;
  } else if (_moved) {
    phase = TouchPhase::Moved;
  }
  _moved = false;
  state.touchCount = 1;
  state.touches[0] = {0, _fingerPosition, phase, _fingerDownPosition};
}

// The virtual finger goes where the game looks for the real one: a touch on a
// touch device, mouse button 0 otherwise; a real press keeps precedence.
void SdlInput::SampleStick(double gameTime, PointerState& state) {
  // Held at most a frame's worth: while a real finger was down it was not sampled.
  const double dt = _stickTime < 0 ? 0 : std::clamp(gameTime - _stickTime, 0.0, 0.1);
  _stickTime = gameTime;
  const StickDrag::Picture p = _stick.Step(dt, state.screenWidth, state.screenHeight);
  if (!p.held && !p.wentUp) return;
  if (_isTouchSource) {
    const TouchPhase phase = p.wentDown ? TouchPhase::Began
                             : p.wentUp ? TouchPhase::Ended
                                        : TouchPhase::Moved;
    state.touchCount = 1;
    state.touches[0] = {0, p.position, phase, p.downPosition};
    return;
  }
  if (state.mouseButton0.held || state.mouseButton0.wentUp) return;
  state.mouseButton0 = {p.wentDown, p.held, p.wentUp, p.downPosition};
  state.mousePosition = {p.position.x, p.position.y, 0};
}

void SdlInput::PixelSize(int& w, int& h) const {
  w = h = 1;
  if (_window) SDL_GetWindowSizeInPixels(_window, &w, &h);
  if (w < 1) w = 1;
  if (h < 1) h = 1;
}

// Mouse events come in window points, top-left origin; high-density
// screens have more pixels than points.
Vector2 SdlInput::WindowToPixels(int x, int y) const {
  int pw = 1, ph = 1, ww = 1, wh = 1;
  PixelSize(pw, ph);
  if (_window) SDL_GetWindowSize(_window, &ww, &wh);
  float sx = ww > 0 ? static_cast<float>(pw) / ww : 1.0f;
  float sy = wh > 0 ? static_cast<float>(ph) / wh : 1.0f;
  return {x * sx, (wh - 1 - y) * sy};
}

}  // namespace lump
