#pragma once
// The --autoplay bot: plays the game through the touch input alone, as a
// person would. It looks at the scene (the lump, the crowd, the income and
// failing areas, the shop buttons on the screen) and answers with one
// finger: it drags toward the nearest free victim, or to the income area
// when the lump is full, bends its path around failing areas, and taps a
// shop button on its screen rectangle when it can pay for it, the next level
// first. Its own random numbers, seeded, make its choices repeatable.

#include <cstdint>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/ref.h"
#include "platform/core/vector.h"
#include "platform/input/pointer_source.h"

namespace lump {

class GameObject;
class Player;
class World;

class AutoplayPlayer final : public PointerSource {
 public:
  AutoplayPlayer(World& world, uint64_t seed);

  void Sample(double gameTime, PointerState& state) override;

 private:
  // What the finger does in the coming frames.
  enum class Gesture { Idle, Drag, TapDown, TapUp };

  bool IsPlaying() const;
  void PlanShopTap(double gameTime);
  void Steer(double gameTime, Player& player);
  Vector3 Destination(Player& player, double gameTime);
  Vector3 AvoidFailingAreas(Vector3 position, Vector3 direction, float radius) const;
  // The normalised screen drag that makes the lump head along `worldDirection`.
  bool ScreenDirectionFor(Vector3 worldDirection, Vector2& screen) const;

  void Press(Vector2 pixels);
  void MoveTo(Vector2 pixels);
  void Release();
  void Emit(PointerState& state);

  World& _world;
  Random _random;
  int _width = 1, _height = 1;

  Gesture _gesture = Gesture::Idle;
  bool _down = false;
  bool _pressedThisFrame = false;
  bool _releasedThisFrame = false;
  bool _movedThisFrame = false;
  Vector2 _finger;
  Vector2 _tapPoint;

  Vector3 _steeredDirection;
  double _nextSteerTime = 0;
  double _nextShopTime = 0;
  Ref<GameObject> _target;
  double _targetUntil = 0;
  // Since when the current target has been chased; one chased too long without
  // being caught (too big for the lump, out of reach) is left alone for a while.
  double _chasedSince = 0;
  struct Ignored {
    Ref<GameObject> victim;
    double until;
  };
  std::vector<Ignored> _ignored;
  std::vector<GameObject*> _scratch;
};

}  // namespace lump
