// Stand-in for the game on the web until platform/app's real app exists: it
// proves the browser chain end to end (SDL2 window and WebGL2 context, touch
// events, Bullet stepping, C++ exceptions, platform/core, the page status)
// with the same calls the real app will make. Replace it with the real app.

#include <GLES3/gl3.h>
#include <SDL.h>
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/app/web/main_loop.h"
#include "platform/app/web/page_status.h"
#include "platform/core/color.h"
#include "platform/core/log.h"
#include "platform/core/vector.h"

namespace lump {
namespace {

// One ball dropping onto a ground plane: enough to show Bullet steps here.
class DropWorld {
 public:
  DropWorld()
      : _dispatcher(&_config),
        _world(&_dispatcher, &_broadphase, &_solver, &_config),
        _ground(btVector3(0, 1, 0), 0),
        _ball(kRadius),
        _groundBody(0, nullptr, &_ground),
        _ballMotion(btTransform(btQuaternion::getIdentity(), btVector3(0, kDropHeight, 0))),
        _ballBody(1, &_ballMotion, &_ball, Inertia(_ball)) {
    _world.addRigidBody(&_groundBody);
    _world.addRigidBody(&_ballBody);
  }
  ~DropWorld() {
    _world.removeRigidBody(&_ballBody);
    _world.removeRigidBody(&_groundBody);
  }

  void Step(float seconds) { _world.stepSimulation(seconds, 4, 0.02f); }
  float BallHeight() const { return _ballBody.getCenterOfMassPosition().y(); }
  // 0 while the ball is up, 1 once it rests on the ground.
  float Fallen() const { return 1 - (BallHeight() - kRadius) / (kDropHeight - kRadius); }

 private:
  static constexpr float kRadius = 0.5f;
  static constexpr float kDropHeight = 5;

  static btVector3 Inertia(const btCollisionShape& shape) {
    btVector3 inertia;
    shape.calculateLocalInertia(1, inertia);
    return inertia;
  }

  btDefaultCollisionConfiguration _config;
  btCollisionDispatcher _dispatcher;
  btDbvtBroadphase _broadphase;
  btSequentialImpulseConstraintSolver _solver;
  btDiscreteDynamicsWorld _world;
  btStaticPlaneShape _ground;
  btSphereShape _ball;
  btRigidBody _groundBody;
  btDefaultMotionState _ballMotion;
  btRigidBody _ballBody;
};

// Counts finger events the way the input controller will see them.
struct TouchCounts {
  int downs = 0, moves = 0, ups = 0;
  Vector2 last{-1, -1};  // normalised, y up; negative while never touched
};

class SmokeApp {
 public:
  SmokeApp() {
    _log.AddSink(std::make_unique<StderrLogSink>());
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
      throw std::runtime_error(std::string("SDL_Init failed: ") + SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    _window = SDL_CreateWindow("lump", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 360, 640,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!_window) throw std::runtime_error(std::string("SDL_CreateWindow: ") + SDL_GetError());
    _context = SDL_GL_CreateContext(_window);
    if (!_context) throw std::runtime_error(std::string("no WebGL2 context: ") + SDL_GetError());
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    _log.Info(std::string("GL ") + version);
    PublishStatus("gl", version);
    PublishStatus("webgl", std::strstr(version, "WebGL 2") ? "2" : "none");
    PublishStatus("exceptions", ExceptionsWork() ? "ok" : "broken");
    _lastTicks = SDL_GetTicks();
  }
  ~SmokeApp() {
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_Quit();
  }

  bool Frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) return false;
      Count(event);
    }
    const Uint32 now = SDL_GetTicks();
    _drop.Step((now - _lastTicks) / 1000.0f);
    _lastTicks = now;
    Draw();
    SDL_GL_SwapWindow(_window);
    if (++_frames % 30 == 0) Publish();
    return true;
  }

 private:
  // FileLogSink throws on a path it cannot open: catching that proves C++
  // exceptions cross the wasm boundary intact.
  static bool ExceptionsWork() {
    try {
      FileLogSink sink("/no/such/folder/log.txt");
    } catch (const std::runtime_error&) {
      return true;
    }
    return false;
  }

  void Count(const SDL_Event& event) {
    switch (event.type) {
      case SDL_FINGERDOWN:
        ++_touches.downs;
        break;
      case SDL_FINGERMOTION:
        ++_touches.moves;
        break;
      case SDL_FINGERUP:
        ++_touches.ups;
        break;
      default:
        return;
    }
    _touches.last = {event.tfinger.x, 1 - event.tfinger.y};
    Publish();
  }

  void Publish() {
    char text[64];
    std::snprintf(text, sizeof text, "%d", _frames);
    PublishStatus("frames", text);
    std::snprintf(text, sizeof text, "%.2f", _drop.BallHeight());
    PublishStatus("ball", text);
    std::snprintf(text, sizeof text, "down %d moves %d up %d", _touches.downs, _touches.moves,
                  _touches.ups);
    PublishStatus("touch", text);
  }

  // Sky that darkens as the ball falls; a square where the finger last was.
  void Draw() {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    glViewport(0, 0, width, height);
    const Color sky = Color::Lerp({0.55f, 0.8f, 1, 1}, {0.1f, 0.3f, 0.6f, 1}, _drop.Fallen());
    glClearColor(sky.r, sky.g, sky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (_touches.last.x < 0) return;
    const int side = width / 6;
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<int>(_touches.last.x * width) - side / 2,
              static_cast<int>(_touches.last.y * height) - side / 2, side, side);
    glClearColor(1, 0.55f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }

  Log _log;
  SDL_Window* _window = nullptr;
  SDL_GLContext _context = nullptr;
  DropWorld _drop;
  TouchCounts _touches;
  Uint32 _lastTicks = 0;
  int _frames = 0;
};

}  // namespace
}  // namespace lump

int main(int, char**) {
  try {
    auto app = std::make_shared<lump::SmokeApp>();
    lump::PublishStatus("state", "Running");
    lump::RunMainLoop([app] { return app->Frame(); });
  } catch (const std::exception& error) {
    lump::PublishStatus("state", std::string("Failed: ") + error.what());
    std::fprintf(stderr, "error: %s\n", error.what());
    return 1;
  }
  return 0;
}
