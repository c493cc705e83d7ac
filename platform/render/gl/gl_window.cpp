/*
 * Opens an SDL window, visible or offscreen, and creates the ES 3.0 context that the rest of the
 * rendering draws with. SDL dictates the order: the driver hint precedes video start, the context
 * attributes precede the window, and the context comes last. The object owns all three steps and
 * undoes them in reverse.
 */
#include "platform/render/gl/gl_window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdlib>
#include <stdexcept>

namespace lump::gl {
namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

#ifndef __EMSCRIPTEN__
// A variable that is set but empty counts as no display.
bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}
#endif

// Must run before the window is created, because SDL chooses the window's pixel format from these
// attributes. The sizes are minimum bits per channel.
void RequestEs3Context() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// In a browser the page sizes the canvas (it fills the screen); SDL then keeps
// the canvas's drawing buffer at that size times the device pixel ratio, at
// the start and after every resize or rotation. On the desktop the window
// keeps the size it was asked for.
Uint32 PageSizedFlags() {
#ifdef __EMSCRIPTEN__
  return SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#else
  return 0;
#endif
}

}  // namespace

bool GlWindow::UseOffscreenDriver(bool requested) {
#ifdef __EMSCRIPTEN__
  (void)requested;
  return false;  // the browser canvas is always there
#else
  return requested || !HasDisplay();
#endif
}

GlWindow::GlWindow(const WindowOptions& options)
    : _offscreen(UseOffscreenDriver(options.offscreen)) {
  // Checked before SDL starts, so this throw has nothing to undo. The later failures clean up by
  // hand, since a constructor that throws never reaches the destructor.
  if (options.width <= 0 || options.height <= 0)
    throw std::invalid_argument("window size must be positive, got " +
                                std::to_string(options.width) + "x" +
                                std::to_string(options.height));
  if (_offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("cannot start SDL video");
  RequestEs3Context();
  _window = SDL_CreateWindow(
      options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
      options.height, SDL_WINDOW_OPENGL | PageSizedFlags() | (_offscreen ? SDL_WINDOW_HIDDEN : 0));
  if (!_window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Fail("cannot open a " + std::to_string(options.width) + "x" + std::to_string(options.height) +
         " window");
  }
  _context = SDL_GL_CreateContext(_window);
  if (!_context) {
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Fail("cannot create an OpenGL ES 3.0 context");
  }
  // Acts on the current context, which SDL_GL_CreateContext has just set. Offscreen frames do not
  // wait for vsync even when it is asked for.
  SDL_GL_SetSwapInterval(options.vsync && !_offscreen ? 1 : 0);
}

GlWindow::~GlWindow() {
  SDL_GL_DeleteContext(_context);
  SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Asks for drawable pixels, not window units: a canvas 360 units wide at a pixel ratio of 3 gives
// 1080.
int GlWindow::Width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  return w;
}

int GlWindow::Height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  return h;
}

std::string GlWindow::ContextVersion() const {
  // GL returns null when no context is current, which becomes an empty string.
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return version ? version : "";
}

void GlWindow::Present() {
  SDL_GL_SwapWindow(_window);
}

}  // namespace lump::gl
