/*
 * Drives a human through walking, fleeing and freezing. Initialize links it to its human, picks
 * its looks and starts it walking; after that the human reports danger, release and capture, and
 * FixedUpdate acts on the current state. State changes go through SwitchState, which plays the
 * matching clip or enters the freeze. Freezing is final, and swaps the animated mesh for a baked
 * one.
 */
#include "victims/victim_human_ai_controller.h"

#include "foundation/vector3_utilities.h"
#include "platform/core/world.h"
#include "victims/victim_human.h"

namespace lump {

namespace {
const int kBaseColorId = ShaderProperty::Id("_BaseColor");
}  // namespace

void VictimHumanAIController::Reflect(FieldVisitor& v) {
  v("_victimHumanDataScriptableObject", _victimHumanDataScriptableObject);
  v("_changeWalkDirectionInterval", _changeWalkDirectionInterval);
  v("_changeWalkDirectionIntervalRandomOffsetRate", _changeWalkDirectionIntervalRandomOffsetRate);
  v("_animationRandomOffsetRange", _animationRandomOffsetRange);
  v("_bakedMeshFilter", _bakedMeshFilter);
  v("_bakedMeshRenderer", _bakedMeshRenderer);
  v("_bakedMeshes", _bakedMeshes);
}

void VictimHumanAIController::Initialize(VictimHuman& victimHuman) {
  _victimHuman = victimHuman;
  AvoidableAIController::Initialize(victimHuman.CharacterMovement());
  _gpuAnimationController = victimHuman.GPUAnimationController();
  Random& random = world().Random();
  const auto* skins = _victimHumanDataScriptableObject.get();
  const int skinCount = skins ? static_cast<int>(skins->VictimHumanSkins.size()) : 0;
  // Without skin data, or with an empty list, the human is white.
  const Color skin =
      skinCount > 0 ? skins->VictimHumanSkins[random.Range(0, skinCount)] : Color::White();
  if (GPUAnimationController* animation = _gpuAnimationController.Get()) animation->SetColor(skin);
  if (MeshRenderer* baked = _bakedMeshRenderer.Get()) {
    // The block is read first so that setting the colour keeps the renderer's other properties.
    baked->GetPropertyBlock(_bakedBlock);
    _bakedBlock.SetColor(kBaseColorId, skin);
    baked->SetPropertyBlock(_bakedBlock);
    // The baked mesh stays hidden until the freeze, but already has the same skin as the animated
    // one.
    baked->SetEnabled(false);
  }
  // A random offset keeps the humans from animating in step.
  const float offset = random.Range(0.0f, _animationRandomOffsetRange);
  if (GPUAnimationController* animation = _gpuAnimationController.Get())
    animation->SetAnimationOffset(offset);
  if (_state != State::Walking && _state != State::Freezing) SwitchState(State::Walking);
}

void VictimHumanAIController::OnFeelDanger(PlayerBase& player) {
  // Stored even when the state does not change, because fleeing needs the player's position.
  _player = player;
  if (_state != State::FeelingDanger && _state != State::Freezing)
    SwitchState(State::FeelingDanger);
}

void VictimHumanAIController::OnReleaseDanger(PlayerBase& player) {
  // The human calls this on every step out of danger; only the first call after a danger has a
  // player to release, so later ones leave the walk direction alone.
  if (!_player) return;
  _player.Reset();
  const Vector3 human = _victimHuman ? _victimHuman->WorldPosition() : transform().Position();
  ChangeWalkDirection((human - player.WorldPosition()).Normalized());
  if (_state != State::Walking && _state != State::Freezing) SwitchState(State::Walking);
}

void VictimHumanAIController::FixedUpdate() {
  CharacterMovement* movement = Movement();
  switch (_state) {
    case State::Freezing: {
      const Transform* parent = transform().Parent();
      const Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
      // Dividing by the parent's scale on each step keeps the world size it was caught at: caught
      // at 1 under a parent of scale 2, the local scale becomes 0.5.
      transform().SetLocalScale(Vector3Utilities::Divide(_scaleWhenCaught, parentScale));
      break;
    }
    case State::FeelingDanger:
      if (movement && _player)
        movement->MoveTo((movement->WorldPosition() - _player->WorldPosition()).Normalized());
      break;
    case State::Walking:
      if (world().Time().GameTime() - _lastChangedWalkDirectionTime >
          _currentChangeWalkDirectionInterval)
        ChangeWalkDirection();
      if (movement) movement->MoveTo(_walkDirection);
      break;
    case State::None:
      break;
  }
}

void VictimHumanAIController::ChangeWalkDirection() {
  Random& random = world().Random();
  const float x = random.Range(-1.0f, 1.0f);
  const float z = random.Range(-1.0f, 1.0f);
  ChangeWalkDirection(Vector3{x, 0, z}.Normalized());
}

void VictimHumanAIController::ChangeWalkDirection(Vector3 direction) {
  _lastChangedWalkDirectionTime = world().Time().FixedTime();
  // The random offset is a share of the interval: 3 seconds at a rate of 0.2 gives 2.4 to 3.6
  // seconds, so humans don't all turn together.
  const float r = world().Random().Range(-_changeWalkDirectionIntervalRandomOffsetRate,
                                         _changeWalkDirectionIntervalRandomOffsetRate);
  _currentChangeWalkDirectionInterval =
      _changeWalkDirectionInterval + r * _changeWalkDirectionInterval;
  _walkDirection = direction.Normalized();
}

void VictimHumanAIController::SwitchState(State state) {
  if (state == _state || _state == State::Freezing) return;
  // Set before the clip is played, since PlayStateClip chooses by the new state.
  _state = state;
  if (state == State::Freezing)
    EnterFreezing();
  else
    PlayStateClip();
}

// A fleeing human runs, a wandering one walks; a baked set without those
// clips keeps the one its template chose.
void VictimHumanAIController::PlayStateClip() {
  GPUAnimationController* animation = _gpuAnimationController.Get();
  if (!animation) return;
  const std::string clip = _state == State::FeelingDanger ? "Run" : "Walk";
  if (animation->HasAnimation(clip)) animation->PlayAnimation(clip);
}

void VictimHumanAIController::EnterFreezing() {
  if (GPUAnimationController* animation = _gpuAnimationController.Get())
    animation->PauseAnimation();
  CharacterMovement* movement = Movement();
  if (movement) movement->Freeze();
  // The world scale at the catch, which the freezing branch of FixedUpdate holds from now on.
  _scaleWhenCaught = transform().LossyScale();
  // A trigger still detects overlaps but no longer pushes other bodies.
  if (movement)
    if (Collider* collider = movement->GetCollider()) collider->SetIsTrigger(true);
  ShowBakedMesh();
}

void VictimHumanAIController::ShowBakedMesh() {
  // With no baked meshes, the filter keeps the mesh it has.
  if (MeshFilter* filter = _bakedMeshFilter.Get(); filter && !_bakedMeshes.empty())
    filter->SetSharedMesh(
        _bakedMeshes[world().Random().Range(0, static_cast<int>(_bakedMeshes.size()))]);
  if (MeshRenderer* baked = _bakedMeshRenderer.Get()) baked->SetEnabled(true);
  if (GPUAnimationController* animation = _gpuAnimationController.Get())
    animation->SetVisible(false);
}

// Hides both meshes, as either may be showing, depending on whether the human was frozen. The
// state stays as it is until the object is destroyed.
void VictimHumanAIController::WillKill() {
  if (MeshRenderer* baked = _bakedMeshRenderer.Get()) baked->SetEnabled(false);
  if (GPUAnimationController* animation = _gpuAnimationController.Get())
    animation->SetVisible(false);
}

}  // namespace lump
