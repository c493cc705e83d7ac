#pragma once
// The walking mind of a human: it wanders in a random direction that it
// changes every few seconds, runs straight away from the lump while the lump
// is near, turns away and walks on when the lump has gone, and freezes into
// a baked pose once caught.

#include <limits>
#include <memory>
#include <vector>

#include "gpu_animation/gpu_animation_controller.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "victims/ai_controller.h"
#include "victims/player_base.h"
#include "victims/victim_data_scriptable_object.h"
#include "victims/victim_human_data_scriptable_object.h"

namespace lump {

class VictimHuman;

class VictimHumanAIController final : public AvoidableAIController {
  LUMP_COMPONENT(VictimHumanAIController)

 public:
  enum class State : int32_t { None, Walking, FeelingDanger, Freezing };

  void Reflect(FieldVisitor& v) override;
  void Awake() override { ChangeWalkDirection(); }
  void FixedUpdate() override;

  // The base's Initialize(CharacterMovement*) stays callable beside this one.
  using AvoidableAIController::Initialize;
  void Initialize(VictimHuman& victimHuman);
  void OnFeelDanger(PlayerBase& player);
  void OnReleaseDanger(PlayerBase& player);
  void OnFreeze() { SwitchState(State::Freezing); }
  void ShowBakedMesh();
  void WillKill();

  State CurrentState() const { return _state; }
  Vector3 WalkDirection() const { return _walkDirection; }

 private:
  void SwitchState(State state);
  void ChangeWalkDirection();
  void ChangeWalkDirection(Vector3 direction);
  void EnterFreezing();
  void PlayStateClip();

  Ref<GPUAnimationController> _gpuAnimationController;
  Ref<PlayerBase> _player;
  std::shared_ptr<VictimHumanDataScriptableObject> _victimHumanDataScriptableObject;
  float _changeWalkDirectionInterval = 3;
  float _changeWalkDirectionIntervalRandomOffsetRate = 0.2f;
  float _animationRandomOffsetRange = 1;
  Ref<MeshFilter> _bakedMeshFilter;
  Ref<MeshRenderer> _bakedMeshRenderer;
  std::vector<std::shared_ptr<Mesh>> _bakedMeshes;
  State _state = State::None;
  double _lastChangedWalkDirectionTime = -std::numeric_limits<double>::infinity();
  float _currentChangeWalkDirectionInterval = 0;
  Vector3 _walkDirection{0, 0, 1};
  Ref<VictimHuman> _victimHuman;
  Vector3 _scaleWhenCaught = Vector3::One();
  MaterialPropertyBlock _bakedBlock;
};

}  // namespace lump
