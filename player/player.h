#pragma once
// The lump: the sphere the player steers. It turns the finger's drag into
// a velocity relative to the camera, grows its core toward the size the
// economy sets, catches victims its core touches up to its capacity, and
// cashes them in at the income bounds, raising OnAbductionVictim once per
// victim in catch order. It shows its catch count (or "Max") above the
// core, the release line to the income bounds when full, and one counting
// income bubble per cash-in. A catch pops the core and its count and throws
// a "+1" where the victim went in; a lump that fell into a pit sinks into it
// and lets its victims drop.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/input_controller.h"
#include "foundation/physics_events/collision_event_handlers_broadcast.h"
#include "foundation/target_value_chaser.h"
#include "game_flow/game_state.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/text_mesh.h"
#include "player/abduction_data.h"
#include "player/camera_controller.h"
#include "player/catch_burst.h"
#include "player/growable_lump_data_scriptable_object.h"
#include "player/income_bounds.h"
#include "player/income_bubble_tooltip.h"
#include "victims/victim_data_scriptable_object.h"

namespace lump {

class Player final : public PlayerBase {
  LUMP_COMPONENT(Player)

 public:
  struct SpawnTooltipInfo {
    int32_t Price;
  };

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void LateUpdate() override { UpdateCatchCountView(); }

  void Initialize();
  void ManualFixedUpdate(GameStateMachine& gameStateMachine, InputController& inputController);
  void SizeUp(int32_t level);
  void UpdateCatchableVictimCount(int32_t level);
  // Queues an income bubble for `price`; fails with "invalid income bounds" without them.
  void OnIncome(int32_t price);

  bool IsFailed() const { return _isFailed; }
  bool IsCatchableLimit() const {
    return static_cast<int32_t>(_caughtVictims.size()) >= _maxCatchableCount;
  }
  Vector3 WorldPosition() const override;
  Vector3 CurrentScale() const override { return _sizeUpChaser.GetCurrentValue(); }
  int32_t CaughtCount() const { return static_cast<int32_t>(_caughtVictims.size()); }
  int32_t MaxCatchableCount() const { return _maxCatchableCount; }
  // Abductions since the lump was created.
  int32_t AbductedCount() const { return _abductedCount; }
  // Drags that changed the lump's heading since it was created.
  int32_t SteerCount() const { return _steerCount; }
  // The catch count stays below this screen height (pixels from the bottom; the HUD's
  // lower edge): where the place above the core would reach it, the count goes in front of
  // the core instead.
  void SetCatchCountScreenTop(float pixels) { _catchCountScreenTop = pixels; }
  // Where the catch count stands (placed at the end of each frame); null without one.
  const Transform* CatchCountRoot() const { return _currentCatchCountViewTextRoot.Get(); }

  Event<const AbductionData&> OnAbductionVictim;
  // A victim went into the core, at this world position.
  Event<Vector3> OnCatchVictim;
  // The carried victims were cashed in (raised once per cash-in, after the payments).
  Event<> OnCashIn;

 private:
  // A carried victim with what it is worth, kept even when the victim object is gone.
  struct CaughtVictim {
    Ref<VictimBase> victim;
    lump::VictimType type;
    int32_t incomeWeightMultiplier;
  };

  void Steer(InputController& inputController);
  void SteerTowards(Vector3 screenDirection);
  void OnCoreTriggerEnter(Collider& other);
  bool TryCatch(VictimBase& victim);
  void CashIn();
  void Abduct(const CaughtVictim& caught);
  void UpdateReleaseLine();
  void UpdateCatchCountView();
  Vector3 CatchCountPosition(Camera* camera) const;
  void TrySpawnIncomeBubbleTooltip();
  void QueueSpawnIncomeInfo(int32_t price) { _spawnTooltipInfos.push_back({price}); }
  void TrackTravel();
  void ShowStatus();
  void UpdateCoreScale();
  float CatchPop() const;
  void ThrowCatchBurst(Vector3 at);
  void Sink();
  void DropCarriedVictims();

  std::shared_ptr<GrowableLumpDataScriptableObject> _growableLumpScriptableObject;
  std::shared_ptr<VictimDataScriptableObject> _victimDataScriptableObject;
  Ref<CameraController> _cameraController;
  Ref<Rigidbody> _rigidbody;
  Ref<SphereCollider> _coreCollider;
  Ref<Transform> _currentCatchCountViewTextRoot;
  Ref<TextMesh> _currentCatchCountViewText;
  Ref<CollisionEventHandlersBroadcast> _coreSphereCollisionEventHandlersBroadcast;
  Ref<GameObject> _coreSphereObj;
  Ref<LineRenderer> _lineRendererForReleaseBounds;
  Vector3 _lineRendererForReleaseBoundsPositionOffset;
  Vector3 _moveSpeed;
  float _enabledMoveInputThreshould = 0.01f;
  float _moveForceDeltaMultiplier = 0.1f;
  float _sizeUpChaserDeltaMultiplier = 0.1f;
  Ref<Transform> _incomeBubbleTooltipSpawnAnchor;
  Ref<IncomeBubbleTooltip> _incomeBubbleTooltipPrefab;
  Vector3 _spawnPositionRandomOffsetMin;
  Vector3 _spawnPositionRandomOffsetMax;
  float _incomeBubbleTooltipSpawnOffsetExpandRate = 1;
  Vector3 _spawnLocalScale = Vector3::One();
  int32_t _incomeBubbleTooltipSpawnNumPerFrame = 1;
  float _incomeBubbleTooltipScaleStepMultiplier = 1;
  float _incomeBubbleTooltipSpawnNearRate = 0;
  int32_t _maxCatchableCount = 0;
  std::vector<CaughtVictim> _caughtVictims;
  TargetValueChaserV3 _moveForceChaser;
  TargetValueChaserV3 _sizeUpChaser;
  Vector3 _lastInputPosition;
  bool _isFailed = false;
  Ref<IncomeBounds> _incomeBounds;
  float _currentSizeRate = 1;
  std::deque<SpawnTooltipInfo> _spawnTooltipInfos;
  // Catch feedback: how long and how much the core and its count swell, and the "+1".
  float _catchPopDuration = 0.25f;
  float _catchPopScale = 0.18f;
  Ref<CatchBurst> _catchBurstPrefab;
  std::optional<float> _catchCountScreenTop;
  // Failing: how fast the lump sinks into the pit.
  float _sinkSpeed = 1.6f;

  // Payments while a cash-in runs go into one bubble.
  bool _isCashingIn = false;
  bool _hasCashInBubble = false;
  double _lastCatchTime = -1e9;
  // Where the lump fell in, and the victims it lets drop there.
  std::optional<Vector3> _pitCentre;
  struct DroppingVictim {
    Ref<Transform> transform;
    Vector3 velocity;
  };
  std::vector<DroppingVictim> _droppingVictims;

  // Ends with the lump.
  Subscription _coreTriggerSubscription;
  int32_t _abductedCount = 0;
  int32_t _steerCount = 0;
  Vector3 _lastAt;
  float _travelled = 0;  // metres over the ground
  bool _hasTravelStart = false;
  std::string _catchCountText;
  std::vector<Vector3> _releaseLinePoints = std::vector<Vector3>(2);
};

}  // namespace lump
