// The casual style of the autoplay bot: a person playing, not a machine. It
// sees a change (its lump filled up, the load delivered) only after a moment,
// otherwise looks again every second or two; between looks it holds its plan.
#include <algorithm>
#include <cmath>

#include "economy/purchasable_item_presenter.h"
#include "economy/purchasable_item_view.h"
#include "foundation/find_tagged.h"
#include "foundation/scene_tags.h"
#include "game/autoplay_geometry.h"
#include "game/autoplay_player.h"
#include "platform/core/world.h"
#include "player/player.h"

namespace lump {

namespace {

using namespace autoplay;

constexpr float kReactionMin = 0.3f, kReactionMax = 0.6f;
constexpr float kLookAgainMin = 1.0f, kLookAgainMax = 2.0f;
constexpr float kAimErrorDegrees = 20.0f;
// At a look, the chance of lifting the finger, and for how long.
constexpr float kLiftChance = 0.12f;
constexpr float kLiftMin = 0.3f, kLiftMax = 1.0f;
// A shop button is tapped this long after it lit up.
constexpr float kNoticeShopMin = 1.0f, kNoticeShopMax = 2.0f;
constexpr double kShopLookInterval = 0.25;
// A person cashes in a load of at least this share of the lump's capacity once
// this long has passed since the last cash-in, rather than fill it to the brim.
constexpr float kWorthCashingShare = 0.3f;
constexpr double kCashInEvery = 20.0;
// The crowd spot: a victim among the nearest few, and the middle of its neighbours.
constexpr size_t kNearestFew = 12;
constexpr float kCrowdRadius = 4.0f;

Vector3 Rotated(Vector3 d, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {d.x * c - d.z * s, 0, d.x * s + d.z * c};
}

}  // namespace

void AutoplayPlayer::CasualPlay(double gameTime, Player& player) {
  if (gameTime >= _nextCasualShopLook) CasualShop(gameTime);
  if (_gesture == Gesture::TapDown) return;
  const bool full = player.IsCatchableLimit();
  if (full != _plan.wasFull) NoticeChange(gameTime);
  _plan.wasFull = full;
  if (player.CaughtCount() == 0) _plan.lastCashIn = gameTime;
  if (_plan.toIncome && player.CaughtCount() == 0) NoticeChange(gameTime);
  if (_plan.decideAt >= 0 ? gameTime >= _plan.decideAt : gameTime >= _plan.lookAgainAt)
    CasualDecide(gameTime, player);
  if (gameTime < _plan.liftedUntil) {
    if (_down) Release();
    return;
  }
  CasualSteer(gameTime, player);
}

void AutoplayPlayer::NoticeChange(double gameTime) {
  if (_plan.decideAt < 0) _plan.decideAt = gameTime + _random.Range(kReactionMin, kReactionMax);
}

void AutoplayPlayer::CasualDecide(double gameTime, Player& player) {
  _plan.decideAt = -1;
  _plan.lookAgainAt = gameTime + _random.Range(kLookAgainMin, kLookAgainMax);
  _plan.aimError = _random.Range(-kAimErrorDegrees, kAimErrorDegrees) * 3.14159265f / 180;
  if (_random.Range(0.0f, 1.0f) < kLiftChance)
    _plan.liftedUntil = gameTime + _random.Range(kLiftMin, kLiftMax);
  const bool hasIncome = FindTagged<Transform>(_world, SceneTags::kIncomeBounds) != nullptr;
  const bool worthCashing =
      player.CaughtCount() >= kWorthCashingShare * player.MaxCatchableCount() &&
      gameTime - _plan.lastCashIn > kCashInEvery;
  _plan.toIncome = hasIncome && (player.IsCatchableLimit() || worthCashing);
  if (_plan.toIncome) return;
  Vector3 spot;
  if (TryPickCrowdSpot(player, spot)) {
    _plan.spot = spot;
    _plan.hasSpot = true;
    return;
  }
  // No one left to catch: cash in what the lump carries.
  _plan.toIncome = hasIncome && player.CaughtCount() > 0;
}

bool AutoplayPlayer::TryPickCrowdSpot(Player& player, Vector3& spot) {
  std::vector<GameObject*> failing;
  _world.FindGameObjectsWithTag(SceneTags::kFailedBounds, failing);
  const Vector3 position = player.WorldPosition();
  const Transform& lump = player.transform();
  _candidates.clear();
  for (std::string_view tag : {SceneTags::kVictimHuman, SceneTags::kVictimProps}) {
    _scratch.clear();
    _world.FindGameObjectsWithTag(tag, _scratch);
    for (GameObject* victim : _scratch) {
      if (!victim->ActiveInHierarchy() || IsUnder(victim->transform(), lump)) continue;
      const Vector3 p = victim->transform().Position();
      if (IsRisky(p, failing)) continue;
      _candidates.push_back({Vector3::Distance(p, position), p});
    }
  }
  if (_candidates.empty()) return false;
  const size_t few = std::min(kNearestFew, _candidates.size());
  std::partial_sort(_candidates.begin(), _candidates.begin() + few, _candidates.end(),
                    [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
  const auto pick = static_cast<size_t>(_random.Range(0.0f, 1.0f) * few);
  const Vector3 picked = _candidates[std::min(pick, few - 1)].position;
  Vector3 sum = Vector3::Zero();
  int count = 0;
  for (const Candidate& c : _candidates)
    if (Vector3::Distance(c.position, picked) < kCrowdRadius) {
      sum = sum + c.position;
      ++count;
    }
  spot = sum * (1.0f / static_cast<float>(count));
  return true;
}

void AutoplayPlayer::CasualSteer(double gameTime, Player& player) {
  if (!_down) {
    GripAgain(gameTime);
    return;
  }
  if (gameTime < _nextSteerTime) return;
  const Transform* income = FindTagged<Transform>(_world, SceneTags::kIncomeBounds);
  Vector3 goal;
  if (_plan.toIncome && income)
    goal = income->Position();
  else if (_plan.hasSpot)
    goal = _plan.spot;
  else
    return;
  const Vector3 position = player.WorldPosition();
  const Vector3 direction = Flat(goal - position);
  if (direction == Vector3::Zero()) return;
  const float radius = player.CurrentScale().x * 0.5f;
  DragToward(AvoidFailingAreas(position, Rotated(direction, _plan.aimError), radius), gameTime);
}

// Every item that lights up is noticed after a second or two; the choice among the
// noticed ones follows the expert's rule.
void AutoplayPlayer::CasualShop(double gameTime) {
  _nextCasualShopLook = gameTime + kShopLookInterval;
  for (int i = 0; i < _world.GameObjectCount(); ++i) {
    auto* presenter = _world.GameObjectAt(i).GetComponent<PurchasableItemPresenter>();
    if (!presenter || !presenter->Model()) continue;
    auto notice = std::find_if(_notices.begin(), _notices.end(),
                               [&](const ShopNotice& n) { return n.presenter.Get() == presenter; });
    if (notice == _notices.end())
      notice = _notices.insert(_notices.end(), {Ref<PurchasableItemPresenter>(presenter), -1, 0});
    if (!presenter->Model()->CanBuy()) {
      notice->since = -1;
    } else if (notice->since < 0) {
      notice->since = gameTime;
      notice->delay = _random.Range(kNoticeShopMin, kNoticeShopMax);
    }
  }
  std::erase_if(_notices, [](const ShopNotice& n) { return !n.presenter; });
  const auto noticed = [&](const PurchasableItemPresenter& presenter) {
    return std::any_of(_notices.begin(), _notices.end(), [&](const ShopNotice& n) {
      return n.presenter.Get() == &presenter && n.since >= 0 && gameTime >= n.since + n.delay;
    });
  };
  if (const PurchasableItemView* chosen = ChooseShopItem(noticed)) TapButtonOf(*chosen);
}

}  // namespace lump
