#pragma once
// Tells the baked-playback shader of one character's mesh which part of the
// baked frame sequence to play, how fast, with which time offset and in
// which colour. Every value goes through the renderer's property block, so
// the whole crowd shares one material and one instanced draw; the shader
// keeps its own time, so nothing here changes from step to step unless the
// game changes it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gpu_animation/gpu_animation_data_scriptable_object.h"
#include "platform/core/behaviour.h"
#include "platform/core/color.h"
#include "platform/core/ref.h"
#include "platform/render/material_property_block.h"
#include "platform/render/mesh_renderer.h"

namespace lump {

class GPUAnimationController final : public Behaviour {
  LUMP_COMPONENT(GPUAnimationController)

 public:
  void Reflect(FieldVisitor& v) override {
    v("_meshRenderer", _meshRenderer);
    v("_gpuAnimationDataScriptableObject", _gpuAnimationDataScriptableObject);
    v("_currentGPUAnimationFrameIndex", _currentGPUAnimationFrameIndex);
    v("_animationSpeed", _animationSpeed);
    v("_animationOffset", _animationOffset);
    v("_isRuntime", _isRuntime);
  }

  void Awake() override;
  void FixedUpdate() override;

  // The names of the asset's animations in list order; empty without an asset.
  std::vector<std::string> AnimationNames() const;
  // Whether the asset has an entry called `name` (exact match).
  bool HasAnimation(std::string_view name) const;

  // The first entry called `name` (exact match) becomes current; an unknown
  // name is logged and changes nothing.
  void PlayAnimation(const std::string& name);
  // An index outside the list is logged and changes nothing.
  void PlayAnimation(int index);
  void PauseAnimation() { _animationSpeed = 0; }
  void SetAnimationSpeed(float speed) { _animationSpeed = speed; }
  void SetAnimationOffset(float offset) { _animationOffset = offset; }
  void SetIsRuntime(bool flag) { _isRuntime = flag; }
  void SetVisible(bool flag);
  // Replaces the asset only; the current animation is kept as it is.
  void SetAnimationData(std::shared_ptr<GPUAnimationDataScriptableObject> data) {
    _gpuAnimationDataScriptableObject = std::move(data);
  }
  // Writes "_CustomColor" at once, also before Awake.
  void SetColor(Color color);

  // The editor's renderer, for characters built in code (previews, tests).
  void SetRenderer(MeshRenderer* renderer) {
    _meshRenderer = renderer;
    _writesSeen = 0;
  }
  MeshRenderer* Renderer() const { return _meshRenderer.Get(); }
  const GPUAnimationFrame& CurrentAnimation() const { return _currentGPUAnimationFrameInfo; }
  int CurrentAnimationIndex() const { return _currentGPUAnimationFrameIndex; }
  int CurrentAnimationInitialFrame() const { return _currentGPUAnimationInitialFrame; }
  float AnimationSpeed() const { return _animationSpeed; }
  float AnimationOffset() const { return _animationOffset; }
  bool IsRuntime() const { return _isRuntime; }

 private:
  void MakeCurrent(int index);
  bool IsInList(int index) const;
  using AnimationValues = std::array<float, 10>;
  AnimationValues CurrentValues() const;
  void WriteAnimationValues(const AnimationValues& values);
  bool DataIsPlayable();

  Ref<MeshRenderer> _meshRenderer;
  std::shared_ptr<GPUAnimationDataScriptableObject> _gpuAnimationDataScriptableObject;
  int _currentGPUAnimationFrameIndex = 0;
  MaterialPropertyBlock _materialPropertyBlock;
  // What the last step wrote, and the renderer's write count right after it
  // (0: nothing written yet).
  AnimationValues _written{};
  uint64_t _writesSeen = 0;
  GPUAnimationFrame _currentGPUAnimationFrameInfo;
  int _currentGPUAnimationInitialFrame = 0;
  bool _hasCurrentAnimation = false;
  bool _reportedNoCurrentAnimation = false;
  // The asset last checked with Validate, and whether it passed.
  const GPUAnimationDataScriptableObject* _checkedData = nullptr;
  bool _dataIsValid = false;
  float _animationSpeed = 1;
  float _animationOffset = 0;
  bool _isRuntime = true;
};

}  // namespace lump
