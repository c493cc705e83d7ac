#pragma once
// A device for runs without a GPU: it keeps the frame's state (camera,
// light, clear colour, the batches' sizes, the quads) and draws nothing. It reads the
// same shader files as the GL device, so a material naming a missing shader
// fails here too.

#include "platform/render/render_device.h"
#include "platform/render/shader_library.h"

namespace lump {

class HeadlessRenderDevice final : public RenderDevice {
 public:
  explicit HeadlessRenderDevice(std::string shaderDirectory = "assets/shaders")
      : _shaders(std::move(shaderDirectory)) {}

  const InstanceLayout& InstanceLayoutOf(const std::string& shader) override {
    return _shaders.Get(shader).instances;
  }

  const CameraState& Camera() const { return _camera; }
  const DirectionalLightState& Light() const { return _light; }
  Color ClearColor() const { return _clear; }
  int FramesEnded() const { return _framesEnded; }

  // The quad batches of the current (or last) frame, their vertices one
  // after another in QuadVertices().
  struct QuadRecord {
    const Texture2D* texture;
    QuadSpace space;
    int firstVertex, vertexCount;
  };
  const std::vector<QuadRecord>& QuadBatches() const { return _quadBatches; }
  const std::vector<QuadVertex>& QuadVertices() const { return _quadVertices; }

 protected:
  void DoBeginFrame() override {
    _quadBatches.clear();
    _quadVertices.clear();
  }
  void DoClear(Color c) override { _clear = c; }
  void DoSetCamera(const CameraState& c) override { _camera = c; }
  void DoSetLight(const DirectionalLightState& l) override { _light = l; }
  void DoDrawInstanced(const InstancedBatch&) override {}
  void DoDrawLines(std::span<const Vector3>, float, Color) override {}
  void DoDrawQuads(const QuadBatch& b) override {
    _quadBatches.push_back({b.texture, b.space, static_cast<int>(_quadVertices.size()),
                            static_cast<int>(b.vertices.size())});
    _quadVertices.insert(_quadVertices.end(), b.vertices.begin(), b.vertices.end());
  }
  void DoEndFrame() override { ++_framesEnded; }

 private:
  ShaderLibrary _shaders;
  CameraState _camera;
  DirectionalLightState _light;
  Color _clear;
  int _framesEnded = 0;
  std::vector<QuadRecord> _quadBatches;
  std::vector<QuadVertex> _quadVertices;
};

}  // namespace lump
