#pragma once
// The world's tween runner. At the start of every frame, before any fixed
// step or Update, it advances every running tween by the frame's game time
// (scaled; not at all while paused), in the order they were made, and then
// runs the completion actions of the ones that finished, in the same order.
// A tween made during a frame first moves in the next one.

#include <memory>
#include <vector>

#include "platform/core/subsystem.h"
#include "platform/tween/tween.h"

namespace lump {

class World;

class TweenSystem final : public Subsystem {
 public:
  static const char* TypeName() { return "TweenSystem"; }
  explicit TweenSystem(World& world) : _world(world) {}

  // Runs `tween` from the next frame on and hands it back.
  std::shared_ptr<Tween> Start(std::shared_ptr<Tween> tween);
  // A tween of any float of `target` through a getter and a setter.
  std::shared_ptr<Tween> To(Object& target, Tween::Getter get, Tween::Setter set, float to,
                            float duration, Ease ease = kDefaultEase);

  int RunningCount() const { return static_cast<int>(_running.size()); }

  void OnFrameStart() override;

 private:
  World& _world;
  std::vector<std::shared_ptr<Tween>> _running;
  std::vector<std::function<void()>> _completions;  // kept to reuse its storage
};

}  // namespace lump
