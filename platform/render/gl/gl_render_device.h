#pragma once
// The OpenGL ES 3.0 device. Needs a current ES 3.0 context (GlWindow makes
// one) for its whole life. Each batch is one glDrawElementsInstanced with
// the model matrix and the shader's per-instance values as instanced
// attributes streamed from one buffer.

#include <memory>

#include "platform/render/render_device.h"

namespace lump::gl {

class GlRenderDevice final : public RenderDevice {
 public:
  explicit GlRenderDevice(std::string shaderDirectory = "assets/shaders");
  ~GlRenderDevice() override;

  const InstanceLayout& InstanceLayoutOf(const std::string& shader) override;

 protected:
  void DoBeginFrame() override;
  void DoClear(Color color) override;
  void DoSetCamera(const CameraState& camera) override;
  void DoSetLight(const DirectionalLightState& light) override;
  void DoDrawInstanced(const InstancedBatch& batch) override;
  void DoBeginShadows(const ShadowState& shadow) override;
  void DoDrawShadowCaster(const InstancedBatch& batch) override;
  void DoEndShadows() override;
  void DoDrawLines(std::span<const Vector3> points, float width, Color color) override;
  void DoDrawQuads(const QuadBatch& batch) override;
  void DoEndFrame() override;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace lump::gl
