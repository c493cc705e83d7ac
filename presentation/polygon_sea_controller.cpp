/*
 * Works in two strands: each fixed step moves the sea along z and advances the cross-fade timer,
 * while SetBaseColor shifts the colours and restarts the rate. Both the colours and the rate reach
 * the shader by way of PushColors and UpdateTransitionRate, which share one property block and do
 * nothing without a renderer. The timer is made by the first colour change and started only from
 * the second on.
 */
#include "presentation/polygon_sea_controller.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/shader_property.h"

namespace lump {
namespace {

const int kTransitionRateId = ShaderProperty::Id("_TransitionRate");
const int kBeforeBaseColorId = ShaderProperty::Id("_BeforeBaseColor");
const int kBaseColorId = ShaderProperty::Id("_BaseColor");

}  // namespace

void PolygonSeaController::Awake() {
  _initialPosition = transform().Position();
  // Only z of this offset is used later: a sea at z 20 and a target at z 5 give 15, so a target at
  // 12 puts the sea at 27.
  _initialOffset = _initialPosition - (_offsetTarget ? _offsetTarget->Position() : Vector3{});
  // The colours and rate the scene set show from the first frame.
  PushColors();
  UpdateTransitionRate();
}

void PolygonSeaController::FixedUpdate() {
  float targetZ = _offsetTarget ? _offsetTarget->Position().z : 0;
  transform().SetPosition({_initialPosition.x, _initialPosition.y, targetZ + _initialOffset.z});
  if (_transitionTimer) _transitionTimer->ManualFixedUpdate();
}

void PolygonSeaController::SetBaseColor(Color color) {
  _beforeBaseColor = _currentBaseColor;
  _currentBaseColor = color;
  PushColors();
  if (!_transitionTimer) {
    CreateTransitionTimer();
    _transitionRate = 1;
    UpdateTransitionRate();
    return;
  }
  _transitionRate = 0;
  UpdateTransitionRate();
  _transitionTimer->Start();
}

void PolygonSeaController::CreateTransitionTimer() {
  _transitionTimer.emplace(world().Time(), _transitionDuration);
  _transitionTimer->OnUpdate.Add([this](float rate) {
    _transitionRate = rate;
    UpdateTransitionRate();
  });
  _transitionTimer->OnCompleted.Add([this] {
    _transitionRate = 1;
    UpdateTransitionRate();
  });
}

void PolygonSeaController::PushColors() {
  MeshRenderer* renderer = _seaRenderer.Get();
  if (!renderer) return;
  // Reads the renderer's block back before changing it, so the rate written by
  // UpdateTransitionRate survives this write.
  renderer->GetPropertyBlock(_materialPropertyBlock);
  _materialPropertyBlock.SetColor(kBeforeBaseColorId, _beforeBaseColor);
  _materialPropertyBlock.SetColor(kBaseColorId, _currentBaseColor);
  renderer->SetPropertyBlock(_materialPropertyBlock);
}

void PolygonSeaController::UpdateTransitionRate() {
  MeshRenderer* renderer = _seaRenderer.Get();
  if (!renderer) return;
  renderer->GetPropertyBlock(_materialPropertyBlock);
  _materialPropertyBlock.SetFloat(kTransitionRateId, _transitionRate);
  renderer->SetPropertyBlock(_materialPropertyBlock);
}

}  // namespace lump
