#pragma once
// The world's rendering service. Once per frame (OnRender) it draws the
// enabled MeshRenderers through the main camera with the first enabled
// Light, then the LineRenderers, then the overlays: the TextMeshes and
// whatever else was added (the UI).
//
// Renderers sharing a mesh and a material form one batch, drawn with one
// instanced call. Batches are kept between frames: a renderer changes batch
// only when its mesh or material changes, and each frame only refills the
// batches' instance data (the model matrix, then the shader's per-instance
// values from the renderer's property block or else the material), in
// buffers that keep their capacity. In steady state a frame allocates
// nothing. With a light, every batch first draws its depth into the sun's
// shadow map (one more instanced draw per batch), which lit surfaces read.
//
// Only what a pass can see is filled: each renderer's bounding sphere is
// tested against the camera's view and the shadow map's box first. A
// renderer with a LodGroup is drawn with the coarser mesh its size on screen
// asks for, each level one more instanced draw of the same batch, and casts
// its shadow with the coarsest.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/subsystem.h"
#include "platform/render/frustum.h"
#include "platform/render/lod_group.h"
#include "platform/render/render_device.h"
#include "platform/render/render_frame_stats.h"
#include "platform/render/render_overlay.h"

namespace lump {

class World;
class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class TextMeshPass;

// One level of detail of a batch: the mesh it draws and this frame's instances.
struct RenderBatchPart {
  std::shared_ptr<Mesh> mesh;
  float belowScreenHeight = 0;  // where it takes over from the part before
  int filled = 0;
  std::vector<float> data;
};

struct RenderBatch {
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  std::vector<MeshLod> coarser;  // the renderers' LodGroup levels, if any
  int members = 0;
  int floatsPerInstance = InstancedBatch::kMatrixFloats;
  std::vector<InstancedInput> instanced;  // where the shader takes each value
  std::vector<Vector4> defaults;          // the material's values for them
  Vector3 centre;                         // the mesh's bounding sphere, in its own space
  float radius = 0;
  std::vector<RenderBatchPart> parts;  // the mesh, then the coarser levels
  RenderBatchPart shadow;              // casters in the sun's view, from the cheapest level
  bool failed = false;                 // its shader could not be used; logged once
  bool shadowFailed = false;           // its shadow caster could not be drawn; logged once
};

class RenderSystem final : public Subsystem {
 public:
  static constexpr ServiceSlot kServiceSlot = ServiceSlot::Render;

  // Picks up the renderers, cameras and lights already enabled in `world`.
  RenderSystem(World& world, std::unique_ptr<RenderDevice> device);
  ~RenderSystem() override;

  RenderDevice& Device() const { return *_device; }
  void SetScreenSize(int width, int height);
  int ScreenWidth() const { return _screenWidth; }
  int ScreenHeight() const { return _screenHeight; }
  Color AmbientLight() const { return _ambient; }
  void SetAmbientLight(Color c) { _ambient = c; }

  Camera* MainCamera() const;
  // The camera the frame is drawn with: the main camera, else the first enabled one.
  Camera* RenderingCamera() const;
  int BatchCount() const { return static_cast<int>(_batches.size()); }
  // Why the first material that could not be drawn failed (a shader that does
  // not compile or link, a mesh the GPU cannot take), or empty. The shell turns
  // it into a load error, so a run never reports success with objects missing.
  const std::string& DrawFailure() const { return _drawFailure; }
  // What the last frame drew (both passes); also the "render" status line.
  const RenderFrameStats& LastFrameStats() const { return _lastFrame; }

  void OnRender() override;
  // Draws one frame now (OnRender calls this).
  void Render();

  // Called by the components as they are enabled and disabled.
  void Add(MeshRenderer& r);
  void Remove(MeshRenderer& r);
  void MarkDirty(MeshRenderer& r);
  void Add(LineRenderer& l) { _lines.push_back(&l); }
  void Remove(LineRenderer& l);
  void Add(Camera& c) { _cameras.push_back(&c); }
  void Remove(Camera& c);
  void Add(Light& l) { _lights.push_back(&l); }
  void Remove(Light& l);
  TextMeshPass& TextMeshes() const { return *_textMeshes; }
  // Drawn after the scene, in the order added (the 3D text comes first).
  void AddOverlay(RenderOverlay& overlay);
  void RemoveOverlay(RenderOverlay& overlay);

 private:
  void Rebatch(MeshRenderer& r);
  void Leave(MeshRenderer& r);
  void Join(MeshRenderer& r, RenderBatch* b);
  // What the frame culls against and picks levels of detail by.
  struct View {
    Frustum camera;
    Frustum sun;
    bool shadows = false;
    Vector3 eye;
    Vector3 forward;
    float tanHalfFieldOfView = 1;
  };

  void PrepareBatches();
  View ViewOf(const Camera& camera, const ShadowState* shadow) const;
  void FillInstances(const View& view);
  static RenderBatchPart& PartFor(RenderBatch& b, const View& view, Vector3 centre, float radius);
  static float* NextInstance(const RenderBatch& b, RenderBatchPart& part);
  // Writes the renderer's instance into `part`; returns where.
  static const float* FillInstance(const MeshRenderer& r, const Matrix4x4& toWorld,
                                   const RenderBatch& b, RenderBatchPart& part);
  bool ShadowsOn() const;
  void DrawShadows(const ShadowState& shadow);
  void DrawBatches();
  void DrawLines();
  DirectionalLightState CurrentLight() const;
  void Failed(const std::string& message);
  void Count(const RenderBatchPart& part);
  void ShowStatus();

  World& _world;
  std::unique_ptr<RenderDevice> _device;
  int _screenWidth = 540, _screenHeight = 960;
  Color _ambient{0.35f, 0.35f, 0.4f, 1.0f};
  // Each registered renderer beside its transform and batch, so the frame's
  // walk reads one array instead of chasing three objects per renderer.
  struct Entry {
    MeshRenderer* renderer;
    const Transform* transform;
    RenderBatch* batch;
  };
  std::vector<Entry> _renderers;
  std::vector<MeshRenderer*> _dirty;
  std::vector<std::unique_ptr<RenderBatch>> _batches;
  std::vector<LineRenderer*> _lines;
  std::vector<Camera*> _cameras;
  std::vector<Light*> _lights;
  std::unique_ptr<TextMeshPass> _textMeshes;
  std::vector<RenderOverlay*> _overlays;
  std::string _drawFailure;
  RenderFrameStats _frame, _lastFrame;
};

}  // namespace lump
