#include "game/autoplay_player.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "economy/purchasable_item_presenter.h"
#include "economy/purchasable_item_view.h"
#include "foundation/find_tagged.h"
#include "foundation/scene_tags.h"
#include "game/autoplay_geometry.h"
#include "game_flow/main.h"
#include "platform/app/game_types.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/ui/rect_transform.h"
#include "player/player.h"

namespace lump {

namespace {

// Where the finger drags, in screen fractions from the bottom-left corner:
// clear of the balance at the top and the shop row at the bottom.
constexpr float kDragLeft = 0.15f, kDragRight = 0.85f, kDragBottom = 0.32f, kDragTop = 0.7f;
// One steering move of the finger, as a fraction of the screen (well above the
// lump's threshold), and how often the finger may move.
constexpr float kSteerStep = 0.05f;
constexpr double kSteerInterval = 0.1;
// A new direction differs from the held one by more than this (cosine of 12 degrees).
constexpr float kSameDirection = 0.978f;
constexpr double kShopInterval = 0.5;
constexpr double kKeepTarget = 1.0;
constexpr double kGiveUpChase = 6.0;
constexpr double kIgnoreFor = 30.0;
// An upgrade is bought only while it costs less than this share of the next level.
constexpr float kUpgradeShareOfNextLevel = 0.3f;
constexpr float kFailingMargin = 1.5f;
constexpr float kLookAhead = 5.0f;

}  // namespace

using namespace autoplay;

std::unique_ptr<PointerSource> MakeAutoplayPointerSource(World& world, uint64_t seed,
                                                         AutoplayStyle style) {
  return std::make_unique<AutoplayPlayer>(world, seed, style);
}

AutoplayPlayer::AutoplayPlayer(World& world, uint64_t seed, AutoplayStyle style)
    : _world(world), _random(seed), _style(style) {}

void AutoplayPlayer::Sample(double gameTime, PointerState& state) {
  if (const RenderSystem* render = _world.Find<RenderSystem>()) {
    _width = render->ScreenWidth();
    _height = render->ScreenHeight();
  } else {
    _width = state.screenWidth;
    _height = state.screenHeight;
  }
  _pressedThisFrame = _releasedThisFrame = _movedThisFrame = false;
  Player* player = nullptr;
  if (_gesture == Gesture::TapDown) {
    // Lift the steering finger first, so the tap is a press of its own.
    if (_down) {
      Release();
    } else {
      Press(_tapPoint);
      _gesture = Gesture::TapUp;
    }
  } else if (_gesture == Gesture::TapUp) {
    Release();
    _gesture = Gesture::Idle;
  } else if (!IsPlaying() || !(player = FindTagged<Player>(_world, SceneTags::kPlayer))) {
    if (_down) Release();
  } else if (_style == AutoplayStyle::Casual) {
    CasualPlay(gameTime, *player);
  } else {
    if (gameTime >= _nextShopTime) PlanShopTap(gameTime);
    if (_gesture != Gesture::TapDown) Steer(gameTime, *player);
  }
  Emit(state);
}

bool AutoplayPlayer::IsPlaying() const {
  Main* main = FindTagged<Main>(_world, SceneTags::kMain);
  if (!main) return false;
  const auto machine = main->ServiceLocator().Resolve<GameStateMachine>();
  return machine && machine->EqualsCurrentState(GameState::Playing);
}

// The next level as soon as it is affordable; otherwise the cheapest upgrade that can be
// bought, while it is cheap next to the next level (so the bot still saves up for it).
void AutoplayPlayer::PlanShopTap(double gameTime) {
  _nextShopTime = gameTime + kShopInterval;
  if (const PurchasableItemView* chosen =
          ChooseShopItem([](const PurchasableItemPresenter&) { return true; }))
    TapButtonOf(*chosen);
}

const PurchasableItemView* AutoplayPlayer::ChooseShopItem(
    const std::function<bool(const PurchasableItemPresenter&)>& noticed) const {
  const PurchasableItemView* chosen = nullptr;
  int32_t chosenPrice = std::numeric_limits<int32_t>::max();
  int32_t nextLevelPrice = 0;
  for (int i = 0; i < _world.GameObjectCount(); ++i) {
    const auto* presenter = _world.GameObjectAt(i).GetComponent<PurchasableItemPresenter>();
    if (!presenter || !presenter->Model() || !presenter->View()) continue;
    const PurchasableItemModelBase& model = *presenter->Model();
    if (model.MaxLevel() < 0) {
      nextLevelPrice = model.CurrentPrice();
      if (model.CanBuy() && noticed(*presenter)) {
        chosen = presenter->View();
        chosenPrice = -1;  // nothing beats the next level
      }
    } else if (model.CanBuy() && noticed(*presenter) && model.CurrentPrice() < chosenPrice) {
      chosen = presenter->View();
      chosenPrice = model.CurrentPrice();
    }
  }
  if (!chosen || !chosen->Button()) return nullptr;
  if (chosenPrice >= 0 && chosenPrice > kUpgradeShareOfNextLevel * nextLevelPrice) return nullptr;
  return chosen;
}

void AutoplayPlayer::TapButtonOf(const PurchasableItemView& view) {
  const RectTransform* rect = view.Button()->GetComponent<RectTransform>();
  if (!rect) return;
  const Rect r = rect->ScreenRect();
  _tapPoint = (r.min + r.max) * 0.5f;
  _gesture = Gesture::TapDown;
}

void AutoplayPlayer::Steer(double gameTime, Player& player) {
  if (!_down) {
    GripAgain(gameTime);
    return;
  }
  if (gameTime < _nextSteerTime) return;
  const Vector3 position = player.WorldPosition();
  const float radius = player.CurrentScale().x * 0.5f;
  Vector3 direction = Flat(Destination(player, gameTime) - position);
  if (direction == Vector3::Zero()) return;
  DragToward(AvoidFailingAreas(position, direction, radius), gameTime);
}

// A fresh grip near the middle of the drag area; the press itself never steers.
void AutoplayPlayer::GripAgain(double gameTime) {
  const Vector2 centre{_width * 0.5f, _height * (kDragBottom + kDragTop) * 0.5f};
  Press(centre +
        Vector2{_random.Range(-0.1f, 0.1f) * _width, _random.Range(-0.05f, 0.05f) * _height});
  _steeredDirection = Vector3::Zero();
  _nextSteerTime = gameTime + kSteerInterval;
}

void AutoplayPlayer::DragToward(Vector3 direction, double gameTime) {
  if (Vector3::Dot(direction, _steeredDirection) > kSameDirection) return;
  Vector2 screen;
  if (!ScreenDirectionFor(direction, screen)) return;
  // A drag is measured in shorter screen sides on both axes, as the lump reads it.
  const float side = static_cast<float>(std::min(_width, _height));
  const Vector2 next = _finger + screen * (kSteerStep * side);
  if (next.x < kDragLeft * _width || next.x > kDragRight * _width ||
      next.y < kDragBottom * _height || next.y > kDragTop * _height) {
    Release();  // out of room: grip again in the middle next frame
    return;
  }
  MoveTo(next);
  _steeredDirection = direction;
  _nextSteerTime = gameTime + kSteerInterval;
}

// The income area when the lump is full (or carries something and sees no one free);
// otherwise the nearest free victim outside the failing areas, kept for a moment so
// that the lump does not dither between two.
Vector3 AutoplayPlayer::Destination(Player& player, double gameTime) {
  const Transform* income = FindTagged<Transform>(_world, SceneTags::kIncomeBounds);
  const Vector3 position = player.WorldPosition();
  if (player.IsCatchableLimit() && income) return income->Position();
  GameObject* target = _target.Get();
  const Transform& lump = player.transform();
  const auto isFree = [&](GameObject& victim) {
    return victim.ActiveInHierarchy() && !IsUnder(victim.transform(), lump);
  };
  if (target && isFree(*target) && gameTime - _chasedSince > kGiveUpChase) {
    _ignored.push_back({Ref<GameObject>(target), gameTime + kIgnoreFor});
    target = nullptr;
  }
  std::erase_if(_ignored, [&](const Ignored& i) { return !i.victim || gameTime >= i.until; });
  const auto isIgnored = [&](GameObject* victim) {
    return std::any_of(_ignored.begin(), _ignored.end(),
                       [&](const Ignored& i) { return i.victim.Get() == victim; });
  };
  if (!target || !isFree(*target) || gameTime >= _targetUntil) {
    std::vector<GameObject*> failing;
    _world.FindGameObjectsWithTag(SceneTags::kFailedBounds, failing);
    target = nullptr;
    float best = std::numeric_limits<float>::max();
    for (std::string_view tag : {SceneTags::kVictimHuman, SceneTags::kVictimProps}) {
      _scratch.clear();
      _world.FindGameObjectsWithTag(tag, _scratch);
      for (GameObject* victim : _scratch) {
        if (!isFree(*victim) || isIgnored(victim)) continue;
        const Vector3 p = victim->transform().Position();
        if (IsRisky(p, failing)) continue;
        const float score = Vector3::Distance(p, position) + _random.Range(0.0f, 1.5f);
        if (score < best) {
          best = score;
          target = victim;
        }
      }
    }
    if (target != _target.Get()) _chasedSince = gameTime;
    _target = target ? Ref<GameObject>(target) : Ref<GameObject>();
    _targetUntil = gameTime + kKeepTarget;
  }
  if (target) return target->transform().Position();
  if (player.CaughtCount() > 0 && income) return income->Position();
  return Vector3::Zero();
}

// Too close to a failing area to chase safely.
bool AutoplayPlayer::IsRisky(Vector3 p, const std::vector<GameObject*>& failing) const {
  return std::any_of(failing.begin(), failing.end(), [&](GameObject* area) {
    const Collider* c = area->GetComponent<Collider>();
    return c && Grown(c->Bounds(), kFailingMargin + 1).Contains({p.x, c->Bounds().center.y, p.z});
  });
}

// Bends the heading round every failing area that lies ahead, to the side away from it;
// inside one's margin, straight out.
Vector3 AutoplayPlayer::AvoidFailingAreas(Vector3 position, Vector3 direction, float radius) const {
  std::vector<GameObject*> failing;
  _world.FindGameObjectsWithTag(SceneTags::kFailedBounds, failing);
  for (GameObject* area : failing) {
    const Collider* collider = area->GetComponent<Collider>();
    if (!collider || !area->ActiveInHierarchy()) continue;
    const Bounds box = Grown(collider->Bounds(), radius + kFailingMargin);
    const Vector3 away = Flat(position - box.center);
    if (box.Contains({position.x, box.center.y, position.z}))
      return away == Vector3::Zero() ? direction : away;
    if (!RayMeetsBox(position, direction, kLookAhead + radius, box)) continue;
    Vector3 side{-direction.z, 0, direction.x};
    if (Vector3::Dot(side, away) < 0) side = side * -1.0f;
    direction = Flat(side + direction * 0.3f);
  }
  return direction;
}

bool AutoplayPlayer::ScreenDirectionFor(Vector3 w, Vector2& screen) const {
  const Camera* camera = Camera::Main(_world);
  if (!camera) return false;
  const Vector3 r = Flat(camera->transform().Right()), f = Flat(camera->transform().Forward());
  // The lump heads along right * d.x + forward * d.y, both flat on the ground; solve for d.
  const float det = r.x * f.z - f.x * r.z;
  if (std::abs(det) < 1e-4f) return false;
  Vector2 d{(w.x * f.z - f.x * w.z) / det, (r.x * w.z - w.x * r.z) / det};
  const float length = d.Magnitude();
  if (length < 1e-5f) return false;
  screen = d * (1 / length);
  return true;
}

void AutoplayPlayer::Press(Vector2 pixels) {
  _finger = pixels;
  _down = true;
  _pressedThisFrame = true;
}

void AutoplayPlayer::MoveTo(Vector2 pixels) {
  _finger = pixels;
  _movedThisFrame = true;
}

void AutoplayPlayer::Release() {
  _down = false;
  _releasedThisFrame = true;
}

// One finger, as a phone reports it.
void AutoplayPlayer::Emit(PointerState& state) {
  state.isTouchSource = true;
  state.screenWidth = _width;
  state.screenHeight = _height;
  if (!_down && !_releasedThisFrame) {
    state.touchCount = 0;
    return;
  }
  Touch& touch = state.touches[0];
  touch.fingerId = 0;
  touch.position = _finger;
  if (_pressedThisFrame) touch.downPosition = _finger;
  touch.phase = _releasedThisFrame  ? TouchPhase::Ended
                : _pressedThisFrame ? TouchPhase::Began
                : _movedThisFrame   ? TouchPhase::Moved
                                    : TouchPhase::Stationary;
  state.touchCount = 1;
}

}  // namespace lump
