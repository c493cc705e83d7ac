#pragma once
// An SDL2 window with an OpenGL ES 3.0 context, current on the creating
// thread. With no display (DISPLAY and WAYLAND_DISPLAY unset) or when asked
// to, it uses SDL's offscreen driver: EGL on Mesa's llvmpipe renders the
// same pixels a visible window would, with no display at all.

#include <memory>
#include <string>

struct SDL_Window;

namespace lump::gl {

struct WindowOptions {
  int width = 540;  // portrait, like the phones the game is made for
  int height = 960;
  std::string title = "Lump";
  bool offscreen = false;
  bool vsync = true;
};

class GlWindow {
 public:
  // Throws std::runtime_error with SDL's reason when no window or ES 3.0
  // context can be made.
  explicit GlWindow(const WindowOptions& options);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  // True when `requested`, or when there is no display to open a window on.
  static bool UseOffscreenDriver(bool requested);

  SDL_Window* Handle() const { return _window; }
  bool IsOffscreen() const { return _offscreen; }
  // The drawable size in pixels.
  int Width() const;
  int Height() const;
  void Present();
  // The context's GL_VERSION text, such as "OpenGL ES 3.0 (WebGL 2.0)".
  std::string ContextVersion() const;

 private:
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  bool _offscreen = false;
};

}  // namespace lump::gl
