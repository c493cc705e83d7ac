#include "gpu_animation/gpu_animation_controller.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/shader_property.h"

namespace lump {
namespace {

// The shader's property ids, interned once.
struct PropertyIds {
  int vertexCount = ShaderProperty::Id("_VertexCount");
  int animationSpeed = ShaderProperty::Id("_AnimationSpeed");
  int timeOffset = ShaderProperty::Id("_BakedAnimationTimeOffset");
  int fps = ShaderProperty::Id("_BakedAnimationFPS");
  int totalDuration = ShaderProperty::Id("_BakedAnimationTotalDuration");
  int totalFrames = ShaderProperty::Id("_BakedAnimationTotalFrames");
  int initialFrame = ShaderProperty::Id("_BakedCurrentAnimationInitialFrame");
  int frames = ShaderProperty::Id("_BakedCurrentAnimationFrames");
  int textureWidth = ShaderProperty::Id("_BakedTextureWidth");
  int textureHeight = ShaderProperty::Id("_BakedTextureHeight");
  int customColor = ShaderProperty::Id("_CustomColor");
};

const PropertyIds& Ids() {
  static const PropertyIds ids;
  return ids;
}

}  // namespace

// The override set is a member, so it exists before Awake: SetColor works
// from the moment the controller is made.
void GPUAnimationController::Awake() {
  if (_gpuAnimationDataScriptableObject) PlayAnimation(_currentGPUAnimationFrameIndex);
}

std::vector<std::string> GPUAnimationController::AnimationNames() const {
  std::vector<std::string> names;
  if (!_gpuAnimationDataScriptableObject) return names;
  for (const GPUAnimationFrame& f : _gpuAnimationDataScriptableObject->GPUAnimationFrames)
    names.push_back(f.AnimationName);
  return names;
}

void GPUAnimationController::PlayAnimation(const std::string& name) {
  if (_gpuAnimationDataScriptableObject) {
    const auto& frames = _gpuAnimationDataScriptableObject->GPUAnimationFrames;
    for (size_t i = 0; i < frames.size(); ++i) {
      if (frames[i].AnimationName == name) {
        MakeCurrent(static_cast<int>(i));
        return;
      }
    }
  }
  world().Log().Error("[GPUAnimationController] animation is not found - obj name: " +
                      gameObject().Name() + ", animation name: " + name);
}

void GPUAnimationController::PlayAnimation(int index) {
  if (!IsInList(index)) {
    int count = _gpuAnimationDataScriptableObject
                    ? static_cast<int>(_gpuAnimationDataScriptableObject->GPUAnimationFrames.size())
                    : 0;
    world().Log().Error("[GPUAnimationController] animation index is out of range - obj name: " +
                        gameObject().Name() + ", index: " + std::to_string(index) +
                        ", animations: " + std::to_string(count));
    return;
  }
  MakeCurrent(index);
}

bool GPUAnimationController::IsInList(int index) const {
  return _gpuAnimationDataScriptableObject && index >= 0 &&
         index < static_cast<int>(_gpuAnimationDataScriptableObject->GPUAnimationFrames.size());
}

void GPUAnimationController::MakeCurrent(int index) {
  const auto& frames = _gpuAnimationDataScriptableObject->GPUAnimationFrames;
  int initial = 0;
  for (int i = 0; i < index; ++i) initial += frames[static_cast<size_t>(i)].Frames;
  _currentGPUAnimationFrameIndex = index;
  _currentGPUAnimationFrameInfo = frames[static_cast<size_t>(index)];
  _currentGPUAnimationInitialFrame = initial;
  _hasCurrentAnimation = true;
}

void GPUAnimationController::SetVisible(bool flag) {
  if (MeshRenderer* r = _meshRenderer.Get()) r->SetEnabled(flag);
}

void GPUAnimationController::SetColor(Color color) {
  MeshRenderer* r = _meshRenderer.Get();
  if (!r) return;
  r->GetPropertyBlock(_materialPropertyBlock);
  _materialPropertyBlock.SetColor(Ids().customColor, color);
  r->SetPropertyBlock(_materialPropertyBlock);
}

// Checked once per asset; a broken one is logged and nothing is written.
bool GPUAnimationController::DataIsPlayable() {
  const GPUAnimationDataScriptableObject* data = _gpuAnimationDataScriptableObject.get();
  if (data == _checkedData) return _dataIsValid;
  _checkedData = data;
  std::string problem = data->Validate();
  _dataIsValid = problem.empty();
  if (!_dataIsValid)
    world().Log().Error("[GPUAnimationController] animation data cannot be played - obj name: " +
                        gameObject().Name() + ", data: " + data->AssetPath() + ": " + problem);
  return _dataIsValid;
}

void GPUAnimationController::FixedUpdate() {
  if (!_isRuntime || !_gpuAnimationDataScriptableObject || !DataIsPlayable()) return;
  MeshRenderer* r = _meshRenderer.Get();
  if (!r) return;
  // An asset given after creation without a PlayAnimation call: play the
  // editor-chosen entry rather than stale or empty values.
  if (!_hasCurrentAnimation) {
    if (!IsInList(_currentGPUAnimationFrameIndex)) {
      if (!_reportedNoCurrentAnimation) PlayAnimation(_currentGPUAnimationFrameIndex);
      _reportedNoCurrentAnimation = true;
      return;
    }
    MakeCurrent(_currentGPUAnimationFrameIndex);
  }
  r->GetPropertyBlock(_materialPropertyBlock);
  WriteAnimationValues();
  r->SetPropertyBlock(_materialPropertyBlock);
}

void GPUAnimationController::WriteAnimationValues() {
  const PropertyIds& id = Ids();
  const GPUAnimationDataScriptableObject& data = *_gpuAnimationDataScriptableObject;
  MaterialPropertyBlock& b = _materialPropertyBlock;
  b.SetFloat(id.vertexCount, static_cast<float>(data.VertexCount));
  b.SetFloat(id.animationSpeed, _animationSpeed);
  b.SetFloat(id.timeOffset, _animationOffset);
  b.SetFloat(id.fps, data.FPS);
  b.SetFloat(id.totalDuration, data.TotalDuration);
  b.SetFloat(id.totalFrames, data.TotalFrames);
  b.SetFloat(id.initialFrame, static_cast<float>(_currentGPUAnimationInitialFrame));
  b.SetFloat(id.frames, static_cast<float>(_currentGPUAnimationFrameInfo.Frames));
  b.SetFloat(id.textureWidth, static_cast<float>(data.TextureWidth));
  b.SetFloat(id.textureHeight, static_cast<float>(data.TextureHeight));
}

}  // namespace lump
