#include "player/player.h"

#include <algorithm>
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
  v("_growableLumpScriptableObject", _growableLumpScriptableObject);
  v("_victimDataScriptableObject", _victimDataScriptableObject);
  v("_cameraController", _cameraController);
  v("_rigidbody", _rigidbody);
  v("_coreCollider", _coreCollider);
  v("_currentCatchCountViewTextRoot", _currentCatchCountViewTextRoot);
  v("_currentCatchCountViewText", _currentCatchCountViewText);
  v("_coreSphereCollisionEventHandlersBroadcast", _coreSphereCollisionEventHandlersBroadcast);
  v("_coreSphereObj", _coreSphereObj);
  v("_lineRendererForReleaseBounds", _lineRendererForReleaseBounds);
  v("_lineRendererForReleaseBoundsPositionOffset", _lineRendererForReleaseBoundsPositionOffset);
  v("_enabledMoveInputThreshould", _enabledMoveInputThreshould);
  v("_moveForceDeltaMultiplier", _moveForceDeltaMultiplier);
  v("_sizeUpChaserDeltaMultiplier", _sizeUpChaserDeltaMultiplier);
  v("_incomeBubbleTooltipSpawnAnchor", _incomeBubbleTooltipSpawnAnchor);
  v("_incomeBubbleTooltipPrefab", _incomeBubbleTooltipPrefab);
  v("_spawnPositionRandomOffsetMin", _spawnPositionRandomOffsetMin);
  v("_spawnPositionRandomOffsetMax", _spawnPositionRandomOffsetMax);
  v("_incomeBubbleTooltipSpawnOffsetExpandRate", _incomeBubbleTooltipSpawnOffsetExpandRate);
  v("_spawnLocalScale", _spawnLocalScale);
  v("_incomeBubbleTooltipSpawnNumPerFrame", _incomeBubbleTooltipSpawnNumPerFrame);
  v("_incomeBubbleTooltipScaleStepMultiplier", _incomeBubbleTooltipScaleStepMultiplier);
  v("_incomeBubbleTooltipSpawnNearRate", _incomeBubbleTooltipSpawnNearRate);
}

void Player::Awake() {
  const float scaleBase =
      _growableLumpScriptableObject ? _growableLumpScriptableObject->ScaleBase : 1;
  _sizeUpChaser.Sync(Vector3Utilities::Fill(scaleBase));
  _moveForceChaser.Sync(Vector3::Zero());
  if (IncomeBounds* incomeBounds = FindTagged<IncomeBounds>(world(), SceneTags::kIncomeBounds))
    _incomeBounds = incomeBounds;
}

void Player::Initialize() {
  if (CollisionEventHandlersBroadcast* broadcast = _coreSphereCollisionEventHandlersBroadcast.Get())
    _coreTriggerSubscription = broadcast->OnTriggerEnterHandler.Add(
        [this](Collider& other, Collider&) { OnCoreTriggerEnter(other); });
}

void Player::OnDestroy() {
  if (CollisionEventHandlersBroadcast* broadcast = _coreSphereCollisionEventHandlersBroadcast.Get())
    broadcast->OnTriggerEnterHandler.Remove(_coreTriggerSubscription);
}

Vector3 Player::WorldPosition() const {
  return _rigidbody ? _rigidbody->Position() : transform().Position();
}

void Player::ManualFixedUpdate(GameStateMachine& gameStateMachine,
                               InputController& inputController) {
  if (gameStateMachine.EqualsCurrentState(GameState::Playing)) Steer(inputController);
  _sizeUpChaser.SetDeltaMultiplier(_sizeUpChaserDeltaMultiplier);
  _sizeUpChaser.Update();
  if (_coreCollider) _coreCollider->transform().SetLocalScale(_sizeUpChaser.GetCurrentValue());
  if (_cameraController) _cameraController->UpdateRadius(_currentSizeRate);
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

void Player::Steer(InputController& input) {
  if (input.IsPressed()) _lastInputPosition = input.NormalizedInputPosition();
  if (input.IsDown()) {
    const Vector3 d = input.NormalizedInputPosition() - _lastInputPosition;
    if (d.Magnitude() > _enabledMoveInputThreshould) {
      const Vector3 direction = d.Normalized();
      _lastInputPosition = input.NormalizedInputPosition();
      if (Camera* camera = Camera::Main(world())) {
        const Transform& view = camera->transform();
        const Vector3 w = view.Forward() * direction.y + view.Right() * direction.x;
        const Vector3 ground = Vector3{w.x, 0, w.z}.Normalized();
        Vector3 target = _moveForceChaser.GetTargetValue();
        target.x = ground.x * _moveSpeed.x;
        target.z = ground.z * _moveSpeed.z;
        _moveForceChaser.SetTargetValue(target);
      }
    }
    if (Rigidbody* body = _rigidbody.Get()) {
      const Vector3 current = _moveForceChaser.GetCurrentValue();
      body->SetVelocity({current.x, body->Velocity().y, current.z});
    }
  }
  if (input.IsReleased()) _moveForceChaser.SetTargetValue(Vector3::Zero());
  _moveForceChaser.SetDeltaMultiplier(_moveForceDeltaMultiplier);
  _moveForceChaser.Update();
}

void Player::SizeUp(int32_t level) {
  const GrowableLumpDataScriptableObject* data = _growableLumpScriptableObject.get();
  if (!data) return;
  const float steps = static_cast<float>(level - 1);
  const float s = data->ScaleBase + data->ScaleStepBase * steps;
  _currentSizeRate = s / data->ScaleBase;
  _sizeUpChaser.SetTargetValue(Vector3Utilities::Fill(s));
  _moveSpeed = Vector3Utilities::Add(data->SpeedBase, data->SpeedStepBase * steps);
  if (_rigidbody) _rigidbody->WakeUp();
}

void Player::UpdateCatchableVictimCount(int32_t level) {
  const GrowableLumpDataScriptableObject* data = _growableLumpScriptableObject.get();
  if (!data) return;
  _maxCatchableCount = MoneyMath::Add(data->AbsorptionNumBase,
                                      MoneyMath::Multiply(data->AbsorptionNumStep, level - 1));
  UpdateCatchCountView();
}

void Player::OnIncome(int32_t price) {
  if (!_incomeBounds) {
    world().Log().Error("[Player.OnIncome] invalid income bounds");
    return;
  }
  QueueSpawnIncomeInfo(price);
}

void Player::OnCoreTriggerEnter(Collider& other) {
  const GameObject& obj = other.gameObject();
  if (obj.CompareTag(SceneTags::kFailedBounds)) {
    _isFailed = true;
    return;
  }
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
  if (victim.IsCaught() || !_coreCollider || !victim.CanCatch(_coreCollider->Bounds()))
    return false;
  if (GameObject* core = _coreSphereObj.Get()) victim.transform().SetParent(&core->transform());
  victim.Freeze();
  _caughtVictims.push_back({victim, victim.VictimType(), victim.IncomeWeightMultiplier()});
  return true;
}

// Handlers may catch or cash in again while a payment runs, so the list is taken first.
void Player::CashIn() {
  if (_caughtVictims.empty()) return;
  std::vector<CaughtVictim> carried;
  carried.swap(_caughtVictims);
  for (const CaughtVictim& caught : carried) Abduct(caught);
}

void Player::Abduct(const CaughtVictim& caught) {
  const VictimData* data =
      _victimDataScriptableObject ? _victimDataScriptableObject->Find(caught.type) : nullptr;
  if (!data) {
    world().Log().Error(std::string("[Player] no victim data for type ") + EnumName(caught.type) +
                        ": the victim is not paid");
  } else {
    ++_abductedCount;
    OnAbductionVictim.Raise(AbductionData(
        caught.victim, MoneyMath::Multiply(data->IncomeWeight, caught.incomeWeightMultiplier)));
  }
  if (VictimBase* victim = caught.victim.Get()) victim->Kill(false);
}

void Player::UpdateReleaseLine() {
  LineRenderer* line = _lineRendererForReleaseBounds.Get();
  if (!line) return;
  const bool show = IsCatchableLimit() && _incomeBounds && _coreCollider;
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
  if (TextMesh* text = _currentCatchCountViewText.Get()) {
    char label[32];
    if (IsCatchableLimit())
      std::snprintf(label, sizeof label, "Max");
    else
      std::snprintf(label, sizeof label, "%d/%d", static_cast<int>(_caughtVictims.size()),
                    static_cast<int>(_maxCatchableCount));
    if (text->GetText() != label) text->SetText(label);
  }
  Transform* root = _currentCatchCountViewTextRoot.Get();
  if (!root || !_coreCollider) return;
  const Transform& core = _coreCollider->transform();
  root->SetPosition(Vector3Utilities::AddY(core.Position(), 0.5f * core.LossyScale().y));
  const GrowableLumpDataScriptableObject* data = _growableLumpScriptableObject.get();
  const float c = _sizeUpChaser.GetCurrentValue().x;
  const float scale = data ? std::max(data->AbsorptionNumTextScaleBase +
                                          data->AbsorptionNumTextScaleMultiplier * (c - 1),
                                      1.0f)
                           : 1.0f;
  root->SetLocalScale(Vector3Utilities::Fill(scale));
  if (Camera* camera = Camera::Main(world())) root->LookAt(camera->transform().Position());
}

void Player::TrySpawnIncomeBubbleTooltip() {
  Transform* anchor = _incomeBubbleTooltipSpawnAnchor.Get();
  Camera* camera = Camera::Main(world());
  if (!anchor || !camera) return;
  const Transform& view = camera->transform();
  const Vector3 p =
      _currentCatchCountViewTextRoot ? _currentCatchCountViewTextRoot->Position() : WorldPosition();
  const float t = Mathf::Clamp01(_incomeBubbleTooltipSpawnNearRate);
  anchor->SetPosition(p + (view.Position() - p) * t);
  for (int i = 0; i < _incomeBubbleTooltipSpawnNumPerFrame && !_spawnTooltipInfos.empty(); ++i) {
    const SpawnTooltipInfo record = _spawnTooltipInfos.front();
    const float c = _sizeUpChaser.GetCurrentValue().x;
    const Vector3 o = Vector3Utilities::RandomRange(
        _spawnPositionRandomOffsetMin, _spawnPositionRandomOffsetMax, world().Random());
    const float e = std::max((c - 1) * _incomeBubbleTooltipSpawnOffsetExpandRate, 1.0f);
    if (_incomeBubbleTooltipPrefab) {
      IncomeBubbleTooltip& bubble = world().Instantiate(*_incomeBubbleTooltipPrefab, anchor);
      bubble.transform().SetLocalPosition(view.Right() * (o.x * e) + view.Up() * (o.y * e) +
                                          view.Forward() * (o.z * e));
      bubble.transform().SetLocalScale(Vector3Utilities::Add(
          _spawnLocalScale, (c - 1) * _incomeBubbleTooltipScaleStepMultiplier));
      bubble.StartAnimation(record.Price);
    }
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
