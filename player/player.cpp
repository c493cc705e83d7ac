#include "player/player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/enum_name.h"
#include "foundation/find_tagged.h"
#include "foundation/money_math.h"
#include "foundation/scene_tags.h"
#include "foundation/vector3_utilities.h"
#include "platform/core/mathf.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "victims/victim_human.h"
#include "victims/victim_props.h"

namespace lump {

void Player::Reflect(FieldVisitor& v) {
  v.Required("_growableLumpScriptableObject", _growableLumpScriptableObject);
  v.Required("_victimDataScriptableObject", _victimDataScriptableObject);
  v.Required("_cameraController", _cameraController);
  v.Required("_rigidbody", _rigidbody);
  v.Required("_coreCollider", _coreCollider);
  v.Required("_currentCatchCountViewTextRoot", _currentCatchCountViewTextRoot);
  v.Required("_currentCatchCountViewText", _currentCatchCountViewText);
  v.Required("_coreSphereCollisionEventHandlersBroadcast",
             _coreSphereCollisionEventHandlersBroadcast);
  v.Required("_coreSphereObj", _coreSphereObj);
  v.Required("_lineRendererForReleaseBounds", _lineRendererForReleaseBounds);
  v("_lineRendererForReleaseBoundsPositionOffset", _lineRendererForReleaseBoundsPositionOffset);
  v("_enabledMoveInputThreshould", _enabledMoveInputThreshould);
  v("_moveForceDeltaMultiplier", _moveForceDeltaMultiplier);
  v("_sizeUpChaserDeltaMultiplier", _sizeUpChaserDeltaMultiplier);
  v.Required("_incomeBubbleTooltipSpawnAnchor", _incomeBubbleTooltipSpawnAnchor);
  v.Required("_incomeBubbleTooltipPrefab", _incomeBubbleTooltipPrefab);
  v("_spawnPositionRandomOffsetMin", _spawnPositionRandomOffsetMin);
  v("_spawnPositionRandomOffsetMax", _spawnPositionRandomOffsetMax);
  v("_incomeBubbleTooltipSpawnOffsetExpandRate", _incomeBubbleTooltipSpawnOffsetExpandRate);
  v("_spawnLocalScale", _spawnLocalScale);
  v("_incomeBubbleTooltipSpawnNumPerFrame", _incomeBubbleTooltipSpawnNumPerFrame);
  v("_incomeBubbleTooltipScaleStepMultiplier", _incomeBubbleTooltipScaleStepMultiplier);
  v("_incomeBubbleTooltipSpawnNearRate", _incomeBubbleTooltipSpawnNearRate);
  v("_catchPopDuration", _catchPopDuration);
  v("_catchPopScale", _catchPopScale);
  v("_catchBurstPrefab", _catchBurstPrefab);
  v("_sinkSpeed", _sinkSpeed);
}

void Player::Awake() {
  _sizeUpChaser.Sync(Vector3Utilities::Fill(_growableLumpScriptableObject->ScaleBase));
  _moveForceChaser.Sync(Vector3::Zero());
  // A level may have no income area (a stage of pits); the lump then never cashes in.
  if (IncomeBounds* incomeBounds = FindTagged<IncomeBounds>(world(), SceneTags::kIncomeBounds))
    _incomeBounds = incomeBounds;
}

void Player::Initialize() {
  _coreTriggerSubscription =
      _coreSphereCollisionEventHandlersBroadcast->OnTriggerEnterHandler.Subscribe(
          [this](Collider& other, Collider&) { OnCoreTriggerEnter(other); });
}

Vector3 Player::WorldPosition() const {
  return _rigidbody->Position();
}

void Player::ManualFixedUpdate(GameStateMachine& gameStateMachine,
                               InputController& inputController) {
  if (gameStateMachine.EqualsCurrentState(GameState::Playing) && !_isFailed) Steer(inputController);
  if (_isFailed) Sink();
  _sizeUpChaser.SetDeltaMultiplier(_sizeUpChaserDeltaMultiplier);
  _sizeUpChaser.Update();
  UpdateCoreScale();
  _cameraController->UpdateRadius(_currentSizeRate);
  TrySpawnIncomeBubbleTooltip();
  UpdateReleaseLine();
  TrackTravel();
  ShowStatus();
}

// How far the lump has rolled over the ground since the level began: a check
// from outside that steering really moved it.
void Player::TrackTravel() {
  const Vector3 at = transform().Position();
  if (_hasTravelStart) _travelled += Vector3{at.x - _lastAt.x, 0, at.z - _lastAt.z}.Magnitude();
  _lastAt = at;
  _hasTravelStart = true;
}

// The drag is read in uniform screen units (both axes over the shorter side), so a drag's
// angle on screen is the lump's angle on the ground relative to the camera, and the anchor
// starts where the finger went down: a flick seen only once it is over still steers.
void Player::Steer(InputController& input) {
  if (input.IsPressed()) _lastInputPosition = input.UniformPressedPosition();
  if (input.IsDown()) {
    const Vector3 d = input.UniformInputPosition() - _lastInputPosition;
    if (d.Magnitude() > _enabledMoveInputThreshould) {
      _lastInputPosition = input.UniformInputPosition();
      SteerTowards(d.Normalized());
    }
    const Vector3 current = _moveForceChaser.GetCurrentValue();
    _rigidbody->SetVelocity({current.x, _rigidbody->Velocity().y, current.z});
  }
  if (input.IsReleased()) _moveForceChaser.SetTargetValue(Vector3::Zero());
  _moveForceChaser.SetDeltaMultiplier(_moveForceDeltaMultiplier);
  _moveForceChaser.Update();
}

// The camera's axes laid flat on the ground, so up the screen is straight ahead however
// steeply the camera looks down.
void Player::SteerTowards(Vector3 screenDirection) {
  Camera* camera = Camera::Main(world());
  if (!camera) return;  // a scene without a main camera has no "up the screen"
  const Transform& view = camera->transform();
  const Vector3 forward = Vector3Utilities::FlatNormalized(view.Forward());
  const Vector3 right = Vector3Utilities::FlatNormalized(view.Right());
  const Vector3 ground =
      Vector3Utilities::FlatNormalized(forward * screenDirection.y + right * screenDirection.x);
  Vector3 target = _moveForceChaser.GetTargetValue();
  target.x = ground.x * _moveSpeed.x;
  target.z = ground.z * _moveSpeed.z;
  _moveForceChaser.SetTargetValue(target);
  ++_steerCount;
}

// The core at its grown size, swollen for a moment after each catch.
void Player::UpdateCoreScale() {
  _coreCollider->transform().SetLocalScale(_sizeUpChaser.GetCurrentValue() *
                                           (1 + _catchPopScale * CatchPop()));
}

// 0 at rest, up to 1 and back over the pop's duration after the latest catch.
float Player::CatchPop() const {
  if (_catchPopDuration <= 0) return 0;
  const float t =
      static_cast<float>((world().Time().FixedTime() - _lastCatchTime) / _catchPopDuration);
  return t < 0 || t > 1 ? 0 : std::sin(t * Mathf::PI);
}

void Player::ThrowCatchBurst(Vector3 at) {
  if (!_catchBurstPrefab) return;  // a lump without one throws no "+1"
  CatchBurst& burst = world().Instantiate(*_catchBurstPrefab, transform().Parent());
  burst.transform().SetPosition(Vector3Utilities::AddY(at, 1.0f));
}

// A lump that fell into a pit goes down into it: the body is held by the game now,
// drifting to the pit's middle as it sinks, and what it carried tumbles out.
void Player::Sink() {
  Rigidbody* body = _rigidbody.Get();
  if (!body->IsKinematic()) {
    body->SetVelocity(Vector3::Zero());
    body->SetIsKinematic(true);
    DropCarriedVictims();
  }
  const float dt = world().Time().FixedDeltaTime();
  Vector3 at = transform().Position();
  const float depth = -2.0f * _sizeUpChaser.GetCurrentValue().y;
  if (at.y > depth) at.y = std::max(depth, at.y - _sinkSpeed * dt);
  if (_pitCentre) {
    const float pull = std::min(1.0f, 4 * dt);
    at.x += (_pitCentre->x - at.x) * pull;
    at.z += (_pitCentre->z - at.z) * pull;
  }
  transform().SetPosition(at);
  for (DroppingVictim& dropping : _droppingVictims) {
    Transform* victim = dropping.transform.Get();
    if (!victim) continue;  // its kill timer may run out while it falls
    dropping.velocity.y -= 9.81f * dt;
    victim->SetPosition(victim->Position() + dropping.velocity * dt);
  }
}

// The carried victims leave the core with a small hop outwards and fall from there.
void Player::DropCarriedVictims() {
  const Vector3 centre = WorldPosition();
  for (const CaughtVictim& caught : _caughtVictims) {
    VictimBase* victim = caught.victim.Get();
    if (!victim) continue;  // gone while carried
    victim->transform().SetParent(transform().Parent());
    const Vector3 out = Vector3Utilities::FlatNormalized(victim->transform().Position() - centre);
    _droppingVictims.push_back({Ref<Transform>(&victim->transform()),
                                out * 2.5f + Vector3{0, world().Random().Range(3.0f, 5.0f), 0}});
  }
  _caughtVictims.clear();
}

void Player::SizeUp(int32_t level) {
  const GrowableLumpDataScriptableObject* data = _growableLumpScriptableObject.get();
  const float steps = static_cast<float>(level - 1);
  const float s = data->ScaleBase + data->ScaleStepBase * steps;
  _currentSizeRate = s / data->ScaleBase;
  _sizeUpChaser.SetTargetValue(Vector3Utilities::Fill(s));
  _moveSpeed = Vector3Utilities::Add(data->SpeedBase, data->SpeedStepBase * steps);
  _rigidbody->WakeUp();
}

void Player::UpdateCatchableVictimCount(int32_t level) {
  const GrowableLumpDataScriptableObject* data = _growableLumpScriptableObject.get();
  _maxCatchableCount = MoneyMath::Add(data->AbsorptionNumBase,
                                      MoneyMath::Multiply(data->AbsorptionNumStep, level - 1));
  UpdateCatchCountView();
}

// One bubble per cash-in: the payments of one cash-in add up in the bubble it queued.
void Player::OnIncome(int32_t price) {
  if (!_incomeBounds) {  // a level without an income area pays nothing: an error of the level
    world().Log().Error("[Player.OnIncome] invalid income bounds");
    return;
  }
  if (_isCashingIn && _hasCashInBubble && !_spawnTooltipInfos.empty()) {
    _spawnTooltipInfos.back().Price = MoneyMath::Add(_spawnTooltipInfos.back().Price, price);
    return;
  }
  QueueSpawnIncomeInfo(price);
  _hasCashInBubble = _isCashingIn;
}

void Player::OnCoreTriggerEnter(Collider& other) {
  const GameObject& obj = other.gameObject();
  if (obj.CompareTag(SceneTags::kFailedBounds)) {
    if (!_isFailed) _pitCentre = other.Bounds().center;
    _isFailed = true;
    return;
  }
  if (_isFailed) return;
  IncomeBounds* incomeBounds = nullptr;
  if (IncomeBounds::TryGetComponentWithTag(obj, incomeBounds)) {
    CashIn();
    return;
  }
  if (IsCatchableLimit()) return;
  // A human that fails the test is not tried as a prop.
  VictimHuman* human = nullptr;
  VictimProps* props = nullptr;
  if (VictimHuman::TryGetComponent(obj, human))
    TryCatch(*human);
  else if (VictimProps::TryGetComponent(obj, props))
    TryCatch(*props);
}

bool Player::TryCatch(VictimBase& victim) {
  if (victim.IsCaught() || !victim.CanCatch(_coreCollider->Bounds())) return false;
  victim.transform().SetParent(&_coreSphereObj->transform());
  victim.Freeze();
  _caughtVictims.push_back({victim, victim.VictimType(), victim.IncomeWeightMultiplier()});
  _lastCatchTime = world().Time().FixedTime();
  const Vector3 at = victim.transform().Position();
  ThrowCatchBurst(at);
  OnCatchVictim.Raise(at);
  return true;
}

// Handlers may catch or cash in again while a payment runs, so the list is taken first.
void Player::CashIn() {
  if (_caughtVictims.empty()) return;
  std::vector<CaughtVictim> carried;
  carried.swap(_caughtVictims);
  _isCashingIn = true;
  _hasCashInBubble = false;
  for (const CaughtVictim& caught : carried) Abduct(caught);
  _isCashingIn = false;
  OnCashIn.Raise();
}

void Player::Abduct(const CaughtVictim& caught) {
  const VictimData* data = _victimDataScriptableObject->Find(caught.type);
  if (!data) {
    world().Log().Error(std::string("[Player] no victim data for type ") + EnumName(caught.type) +
                        ": the victim is not paid");
  } else {
    ++_abductedCount;
    OnAbductionVictim.Raise(AbductionData(
        caught.victim, MoneyMath::Multiply(data->IncomeWeight, caught.incomeWeightMultiplier)));
  }
  // A carried victim may be gone already (docs/level.md); it is still paid.
  if (VictimBase* victim = caught.victim.Get()) victim->Kill(false);
}

void Player::UpdateReleaseLine() {
  LineRenderer* line = _lineRendererForReleaseBounds.Get();
  const bool show = IsCatchableLimit() && _incomeBounds;
  line->SetEnabled(show);
  if (!show) return;
  line->transform().SetPosition(Vector3::Zero());
  _releaseLinePoints[0] =
      _incomeBounds->transform().Position() + _lineRendererForReleaseBoundsPositionOffset;
  _releaseLinePoints[1] =
      _coreCollider->transform().Position() + _lineRendererForReleaseBoundsPositionOffset;
  line->SetPositions(_releaseLinePoints);
}

void Player::UpdateCatchCountView() {
  char label[32];
  if (IsCatchableLimit())
    std::snprintf(label, sizeof label, "Max");
  else
    std::snprintf(label, sizeof label, "%d/%d", static_cast<int>(_caughtVictims.size()),
                  static_cast<int>(_maxCatchableCount));
  // A lump going down a pit carries nothing any more: its count goes with it.
  _currentCatchCountViewText->SetEnabled(!_isFailed);
  if (_currentCatchCountViewText->GetText() != label) _currentCatchCountViewText->SetText(label);
  Transform* root = _currentCatchCountViewTextRoot.Get();
  Camera* camera = Camera::Main(world());
  root->SetPosition(CatchCountPosition(camera));
  const GrowableLumpDataScriptableObject* data = _growableLumpScriptableObject.get();
  const float c = _sizeUpChaser.GetCurrentValue().x;
  const float scale = std::max(
      data->AbsorptionNumTextScaleBase + data->AbsorptionNumTextScaleMultiplier * (c - 1), 1.0f);
  root->SetLocalScale(Vector3Utilities::Fill(scale * (1 + 2 * _catchPopScale * CatchPop())));
  // Without a main camera (a scene that draws nothing) the count faces nowhere in particular.
  if (camera) root->LookAt(camera->transform().Position());
}

// Above the core; in front of it, toward the camera, where above would reach the HUD.
Vector3 Player::CatchCountPosition(Camera* camera) const {
  const Transform& core = _coreCollider->transform();
  const float radius = 0.5f * core.LossyScale().y;
  const Vector3 above = Vector3Utilities::AddY(core.Position(), radius);
  if (!camera || !_catchCountScreenTop ||
      camera->WorldToScreenPoint(above).y <= *_catchCountScreenTop)
    return above;
  const Vector3 toward = Vector3Utilities::FlatNormalized(camera->transform().Forward()) * -1.0f;
  return core.Position() + toward * (radius + 1.0f);
}

void Player::TrySpawnIncomeBubbleTooltip() {
  Transform* anchor = _incomeBubbleTooltipSpawnAnchor.Get();
  Camera* camera = Camera::Main(world());
  if (!camera) return;  // bubbles face the camera: none without one
  const Transform& view = camera->transform();
  const Vector3 p = _currentCatchCountViewTextRoot->Position();
  const float t = Mathf::Clamp01(_incomeBubbleTooltipSpawnNearRate);
  anchor->SetPosition(p + (view.Position() - p) * t);
  for (int i = 0; i < _incomeBubbleTooltipSpawnNumPerFrame && !_spawnTooltipInfos.empty(); ++i) {
    const SpawnTooltipInfo record = _spawnTooltipInfos.front();
    const float c = _sizeUpChaser.GetCurrentValue().x;
    const Vector3 o = Vector3Utilities::RandomRange(
        _spawnPositionRandomOffsetMin, _spawnPositionRandomOffsetMax, world().Random());
    const float e = std::max((c - 1) * _incomeBubbleTooltipSpawnOffsetExpandRate, 1.0f);
    IncomeBubbleTooltip& bubble = world().Instantiate(*_incomeBubbleTooltipPrefab, anchor);
    bubble.transform().SetLocalPosition(view.Right() * (o.x * e) + view.Up() * (o.y * e) +
                                        view.Forward() * (o.z * e));
    bubble.transform().SetLocalScale(
        Vector3Utilities::Add(_spawnLocalScale, (c - 1) * _incomeBubbleTooltipScaleStepMultiplier));
    bubble.StartAnimation(record.Price);
    _spawnTooltipInfos.pop_front();
  }
}

void Player::ShowStatus() {
  char line[96];
  std::snprintf(line, sizeof line, "caught %d/%d abducted %d scale %.2f failed %s",
                static_cast<int>(_caughtVictims.size()), static_cast<int>(_maxCatchableCount),
                static_cast<int>(_abductedCount), _sizeUpChaser.GetCurrentValue().x,
                _isFailed ? "yes" : "no");
  world().Status().Set("player", line);
  std::snprintf(line, sizeof line, "at %.2f %.2f travelled %.2f", _lastAt.x, _lastAt.z, _travelled);
  world().Status().Set("lump", line);
}

}  // namespace lump
