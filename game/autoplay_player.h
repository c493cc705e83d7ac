#pragma once
// The --autoplay bot: plays the game through the touch input alone, as a
// person would. It looks at the scene (the lump, the crowd, the income and
// failing areas, the shop buttons on the screen) and answers with one
// finger: it drags toward the nearest free victim, or to the income area
// when the lump is full, bends its path around failing areas, and taps a
// shop button on its screen rectangle when it can pay for it, the next level
// first. Its own random numbers, seeded, make its choices repeatable.
//
// The casual style plays as a person does (autoplay_player_casual.cpp): it
// looks again only every second or two and answers what it sees a moment
// later, aims roughly, lifts its finger now and then, heads into the thick of
// the crowd rather than for the nearest victim, and taps a shop button a
// second or two after it lights up.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/app/app_options.h"
#include "platform/core/random.h"
#include "platform/core/ref.h"
#include "platform/core/vector.h"
#include "platform/input/pointer_source.h"

namespace lump {

class GameObject;
class Player;
class PurchasableItemPresenter;
class PurchasableItemView;
class World;

class AutoplayPlayer final : public PointerSource {
 public:
  AutoplayPlayer(World& world, uint64_t seed, AutoplayStyle style = AutoplayStyle::Expert);

  void Sample(double gameTime, PointerState& state) override;

 private:
  // What the finger does in the coming frames.
  enum class Gesture { Idle, Drag, TapDown, TapUp };

  bool IsPlaying() const;
  void PlanShopTap(double gameTime);
  // The shop item to tap now among those that can be bought, by the rule of
  // PlanShopTap; `noticed(presenter)` says which of them this player has seen.
  const PurchasableItemView* ChooseShopItem(
      const std::function<bool(const PurchasableItemPresenter&)>& noticed) const;
  void TapButtonOf(const PurchasableItemView& view);
  void Steer(double gameTime, Player& player);
  // The finger drags from its grip along `direction` (on the ground), or lets
  // go when it runs out of room.
  void DragToward(Vector3 direction, double gameTime);
  void GripAgain(double gameTime);

  // ---- the casual style --------------------------------------------------
  void CasualPlay(double gameTime, Player& player);
  void CasualShop(double gameTime);
  void CasualDecide(double gameTime, Player& player);
  void CasualSteer(double gameTime, Player& player);
  // A spot in the thick of the crowd near a victim picked among the nearer ones.
  bool TryPickCrowdSpot(Player& player, Vector3& spot);
  void NoticeChange(double gameTime);
  // Too close to one of the `failing` areas to chase safely.
  bool IsRisky(Vector3 p, const std::vector<GameObject*>& failing) const;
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
  AutoplayStyle _style;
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

  // What the casual player is after, and when it looks again.
  struct CasualPlan {
    bool toIncome = false;
    bool hasSpot = false;
    Vector3 spot;        // where it heads (when not to the income area)
    float aimError = 0;  // radians its heading is off by
    double lookAgainAt = 0;
    double decideAt = -1;  // it has seen a change and answers then; < 0: nothing seen
    double liftedUntil = 0;
    double lastCashIn = 0;  // the last moment the lump carried nothing
    bool wasFull = false;
  };
  CasualPlan _plan;
  // Since when each shop item could be bought (< 0: it cannot), and after how
  // long the player notices it.
  struct ShopNotice {
    Ref<PurchasableItemPresenter> presenter;
    double since = -1;
    double delay = 0;
  };
  std::vector<ShopNotice> _notices;
  double _nextCasualShopLook = 0;
  struct Candidate {
    float distance;
    Vector3 position;
  };
  std::vector<Candidate> _candidates;
};

}  // namespace lump
