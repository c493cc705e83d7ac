#pragma once
// SDL2 events for the game: the pointer picture (first finger only, mouse
// button 0), the screen size in pixels, and the app's lifecycle (quit,
// Escape, going to the background and coming back). Arrow keys, WASD and a
// game controller's left stick steer as a drag of a virtual finger
// (StickDrag) whenever no real finger or mouse button is down.
//
// The app calls PumpEvents() once per frame before running the world, so it
// can stop or pause first; the input system then calls Sample(). A touch
// that begins and ends between two samples is still seen: Began in one
// frame, Ended in the next.

#include <cstdint>

#include "platform/input/pointer_source.h"
#include "platform/input/sdl/stick_drag.h"

struct SDL_Window;
union SDL_Event;
struct _SDL_GameController;

namespace lump {

class SdlInput final : public PointerSource {
 public:
  // Asks SDL not to turn touches into mouse events nor the reverse. Call it
  // before SDL starts its video subsystem; the constructor calls it too.
  static void SetHints();

  // `window` gives the size in pixels; it must outlive this object. Starts
  // SDL's game controller subsystem where SDL has one (not on the web).
  explicit SdlInput(SDL_Window* window);
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Drains SDL's event queue.
  void PumpEvents();
  void HandleEvent(const SDL_Event& event);

  void Sample(double gameTime, PointerState& state) override;

  // The window was closed or Escape pressed.
  bool QuitRequested() const { return _quitRequested; }
  // Between going to the background (or losing focus) and coming back; the
  // app pauses game time meanwhile.
  bool IsInBackground() const { return _inBackground; }

 private:
  void HandleFinger(const SDL_Event& e);
  void HandleMouse(const SDL_Event& e);
  void HandleKey(const SDL_Event& e);
  void HandleController(const SDL_Event& e);
  void SampleStick(double gameTime, PointerState& state);
  void EnterBackground();
  Vector2 WindowToPixels(int x, int y) const;
  void PixelSize(int& w, int& h) const;

  SDL_Window* _window;
  bool _quitRequested = false;
  bool _inBackground = false;
  bool _isTouchSource = false;

  // The first finger down, followed until it lifts.
  bool _fingerDown = false;
  int64_t _fingerId = 0;
  Vector2 _fingerPosition;
  Vector2 _fingerDownPosition;
  bool _beganUnreported = false, _moved = false, _upPending = false, _canceled = false;

  MouseButtonState _mouse;
  Vector3 _mousePosition;

  bool _controllers = false;                   // the subsystem started
  _SDL_GameController* _controller = nullptr;  // the first one plugged in
  StickDrag _stick;
  double _stickTime = -1;  // game time of the last sample
};

}  // namespace lump
