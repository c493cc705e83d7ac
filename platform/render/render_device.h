#pragma once
// The seam between the scene renderer and a graphics backend. Once per frame
// the renderer calls BeginFrame, Clear, SetCamera, SetLight, then one
// DrawInstanced per (mesh, material) batch and DrawLines per line, then
// DrawQuads for 3D text and the UI, then EndFrame. The device counts what
// it was asked to draw.

#include <span>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/matrix4x4.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/quad_batch.h"
#include "platform/render/shader_library.h"

namespace lump {

struct CameraState {
  // World to OpenGL eye space (looking down -z): the camera's z flip is included.
  Matrix4x4 view;
  Matrix4x4 projection;
  Vector3 position;
  // Game seconds of the frame, as `u_time`, for surfaces that move by
  // themselves (the sea's waves); it stops with the game.
  float time = 0;
};

// The sun's shadow map: what it covers, as world to light clip space.
// Strength 0 draws no shadows; 1 leaves shadowed surfaces ambient only.
struct ShadowState {
  Matrix4x4 viewProjection;
  float strength = 0;
};

struct DirectionalLightState {
  Vector3 direction{0.3f, -1.0f, 0.5f};  // the way the light travels
  Color color = Color::White();
  float intensity = 1.0f;
  Color ambient{0.35f, 0.35f, 0.4f, 1.0f};
};

// Instance data: per instance the model matrix (16 floats, column-major),
// then the vec4 slots of the material's shader's InstanceLayout.
struct InstancedBatch {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  int instanceCount = 0;
  std::span<const float> instanceData;

  static constexpr int kMatrixFloats = 16;
  static int FloatsPerInstance(int slots) { return kMatrixFloats + 4 * slots; }
};

struct RenderStats {
  int drawCalls = 0;        // instanced batches, lines and quad batches
  int shadowDrawCalls = 0;  // instanced batches into the shadow map
  int instances = 0;
  int lines = 0;
  int triangles = 0;
  int quads = 0;
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  // Where `shader` takes its per-instance values from, which fixes the
  // batch layout. Throws std::runtime_error when the shader does not exist.
  virtual const InstanceLayout& InstanceLayoutOf(const std::string& shader) = 0;

  void BeginFrame(int width, int height);
  void Clear(Color color) { DoClear(color); }
  void SetCamera(const CameraState& camera) { DoSetCamera(camera); }
  void SetLight(const DirectionalLightState& light) { DoSetLight(light); }
  void DrawInstanced(const InstancedBatch& batch);
  // Before the scene: every caster's depth into the sun's shadow map, which
  // the frame's lit surfaces then read. Devices without one ignore it.
  void BeginShadows(const ShadowState& shadow) { DoBeginShadows(shadow); }
  void DrawShadowCaster(const InstancedBatch& batch);
  void EndShadows() { DoEndShadows(); }
  // A camera-facing strip through `points`, `width` world units wide.
  void DrawLines(std::span<const Vector3> points, float width, Color color);
  // One draw call for the batch's quads, blended over what is drawn.
  void DrawQuads(const QuadBatch& batch);
  void EndFrame() { DoEndFrame(); }

  // What the current (or, after EndFrame, the last) frame drew.
  const RenderStats& Stats() const { return _stats; }
  int Width() const { return _width; }
  int Height() const { return _height; }

 protected:
  virtual void DoBeginFrame() = 0;
  virtual void DoClear(Color color) = 0;
  virtual void DoSetCamera(const CameraState& camera) = 0;
  virtual void DoSetLight(const DirectionalLightState& light) = 0;
  virtual void DoDrawInstanced(const InstancedBatch& batch) = 0;
  virtual void DoDrawLines(std::span<const Vector3> points, float width, Color color) = 0;
  virtual void DoBeginShadows(const ShadowState&) {}
  virtual void DoDrawShadowCaster(const InstancedBatch&) {}
  virtual void DoEndShadows() {}
  // Devices that only record the scene may leave quads out.
  virtual void DoDrawQuads(const QuadBatch&) {}
  virtual void DoEndFrame() = 0;

 private:
  RenderStats _stats;
  int _width = 0, _height = 0;
};

}  // namespace lump
