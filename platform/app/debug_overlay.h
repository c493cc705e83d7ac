#pragma once
// The debug overlay of --overlay: a panel on the left below the top bar, drawn with
// the game's own UI (a canvas over everything else and a Text in the shipped
// font), showing frames per second, the milliseconds of a frame's work and of
// its fixed steps, the render system's instanced draws and instances, and the
// humans of the crowd. The figures are averaged over a quarter of a second,
// so they stay readable and the text changes four times a second at most.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace lump {

class Text;
class World;

class DebugOverlay final : public Behaviour {
  LUMP_COMPONENT(DebugOverlay)

 public:
  static constexpr double kInterval = 0.25;    // seconds of wall clock between updates
  static constexpr int kSortingOrder = 32000;  // above every canvas of the game

  // Builds the overlay's objects into `world` (its font from the assets).
  static DebugOverlay& Add(World& world);

  void Update() override;

 private:
  void Show(double seconds);

  Ref<Text> _text;
  double _since = -1;  // wall clock when the figures began to add up
  int _frames = 0;
  double _frameMs = 0, _stepMs = 0;
};

}  // namespace lump
