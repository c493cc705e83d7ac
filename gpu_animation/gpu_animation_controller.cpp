/*
 * Keeps one renderer's property block in line with the animation chosen for it. Choosing an
 * animation only updates the controller's own state; the next fixed step gathers ten floats from
 * that state and the asset and writes them if something changed. Colour takes a separate path and
 * is written at once. Both paths read the renderer's block, change their own values and set it
 * back, so neither wipes out the other's.
 */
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

// Built on the first call, not at program start, and shared by all controllers afterwards.
const PropertyIds& Ids() {
  static const PropertyIds ids;
  return ids;
}

}  // namespace

// The override set is a member, so it exists before Awake: SetColor works
// from the moment the controller is made.
void GPUAnimationController::Awake() {
  // Without an asset this stays silent; FixedUpdate picks the chosen entry once an asset has been
  // given.
  if (_gpuAnimationDataScriptableObject) PlayAnimation(_currentGPUAnimationFrameIndex);
}

std::vector<std::string> GPUAnimationController::AnimationNames() const {
  std::vector<std::string> names;
  if (!_gpuAnimationDataScriptableObject) return names;
  for (const GPUAnimationFrame& f : _gpuAnimationDataScriptableObject->GPUAnimationFrames)
    names.push_back(f.AnimationName);
  return names;
}

bool GPUAnimationController::HasAnimation(std::string_view name) const {
  if (!_gpuAnimationDataScriptableObject) return false;
  for (const GPUAnimationFrame& f : _gpuAnimationDataScriptableObject->GPUAnimationFrames)
    if (f.AnimationName == name) return true;
  return false;
}

// A missing asset and an unknown name both end in the error at the bottom, and the current
// animation plays on.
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

// The caller must have checked the index. The clips lie end to end in the baked frames, so the
// first frame is the sum of the counts before it: with clips of 20 and 10 frames, index 1 starts
// at frame 20.
void GPUAnimationController::MakeCurrent(int index) {
  const auto& frames = _gpuAnimationDataScriptableObject->GPUAnimationFrames;
  int initial = 0;
  for (int i = 0; i < index; ++i) initial += frames[static_cast<size_t>(i)].Frames;
  _currentGPUAnimationFrameIndex = index;
  // A copy, so the current animation survives a later SetAnimationData, which replaces only the
  // asset.
  _currentGPUAnimationFrameInfo = frames[static_cast<size_t>(index)];
  _currentGPUAnimationInitialFrame = initial;
  _hasCurrentAnimation = true;
}

void GPUAnimationController::SetVisible(bool flag) {
  // Only the renderer is switched; the controller keeps stepping while hidden.
  if (MeshRenderer* r = _meshRenderer.Get()) r->SetEnabled(flag);
}

void GPUAnimationController::SetColor(Color color) {
  MeshRenderer* r = _meshRenderer.Get();
  if (!r) return;
  // Fetches the renderer's block first because setting replaces it: without this, properties
  // written by others would be lost.
  r->GetPropertyBlock(_materialPropertyBlock);
  _materialPropertyBlock.SetColor(Ids().customColor, color);
  r->SetPropertyBlock(_materialPropertyBlock);
}

// Checked once per asset; a broken one is logged and nothing is written.
bool GPUAnimationController::DataIsPlayable() {
  const GPUAnimationDataScriptableObject* data = _gpuAnimationDataScriptableObject.get();
  // The verdict is tied to the asset's address, so changes made inside the same asset are not
  // checked again. The caller must rule out a null asset first, since Validate is called on it.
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
  // The order matters: DataIsPlayable dereferences the asset, so the null test comes before it.
  if (!_isRuntime || !_gpuAnimationDataScriptableObject || !DataIsPlayable()) return;
  MeshRenderer* r = _meshRenderer.Get();
  if (!r) return;
  // An asset given after creation without a PlayAnimation call: play the
  // editor-chosen entry rather than stale or empty values.
  if (!_hasCurrentAnimation) {
    if (!IsInList(_currentGPUAnimationFrameIndex)) {
      // Called for its error message alone, as an index outside the list changes nothing. The flag
      // keeps the message from repeating every step.
      if (!_reportedNoCurrentAnimation) PlayAnimation(_currentGPUAnimationFrameIndex);
      _reportedNoCurrentAnimation = true;
      return;
    }
    MakeCurrent(_currentGPUAnimationFrameIndex);
  }
  // The values change only when the game changes them: the same ones on a
  // block nobody touched since would change nothing, and a crowd of
  // thousands would copy its blocks back and forth every step for nothing.
  const AnimationValues values = CurrentValues();
  // Skips only if this controller has written before, nobody has written to the renderer since,
  // and all ten values are equal. A foreign write forces a rewrite even with equal values, because
  // it may have replaced them.
  if (_writesSeen != 0 && _writesSeen == r->PropertyBlockWrites() && values == _written) return;
  r->GetPropertyBlock(_materialPropertyBlock);
  WriteAnimationValues(values);
  r->SetPropertyBlock(_materialPropertyBlock);
  _written = values;
  // Read after our own write. Taken earlier, the count would make that write look like someone
  // else's and every step would write again.
  _writesSeen = r->PropertyBlockWrites();
}

// In the order of the property ids below.
GPUAnimationController::AnimationValues GPUAnimationController::CurrentValues() const {
  const GPUAnimationDataScriptableObject& data = *_gpuAnimationDataScriptableObject;
  return {static_cast<float>(data.VertexCount),
          _animationSpeed,
          _animationOffset,
          data.FPS,
          data.TotalDuration,
          data.TotalFrames,
          static_cast<float>(_currentGPUAnimationInitialFrame),
          static_cast<float>(_currentGPUAnimationFrameInfo.Frames),
          static_cast<float>(data.TextureWidth),
          static_cast<float>(data.TextureHeight)};
}

void GPUAnimationController::WriteAnimationValues(const AnimationValues& values) {
  const PropertyIds& id = Ids();
  // Paired by position with the list in CurrentValues. A new value needs an entry at the same
  // place in both lists and a larger AnimationValues, whose size bounds the loop below.
  const int ids[] = {id.vertexCount,   id.animationSpeed, id.timeOffset,   id.fps,
                     id.totalDuration, id.totalFrames,    id.initialFrame, id.frames,
                     id.textureWidth,  id.textureHeight};
  for (size_t i = 0; i < values.size(); ++i) _materialPropertyBlock.SetFloat(ids[i], values[i]);
}

}  // namespace lump
