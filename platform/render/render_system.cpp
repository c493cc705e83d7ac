/*
 * Turns the registered renderers into instanced draws. Changes reported through MarkDirty wait in
 * _dirty until PrepareBatches sorts those renderers into batches, drops empty batches and sizes
 * the instance buffers; FillInstances then culls and writes instances, and DrawShadows and
 * DrawBatches hand the filled parts to the device. That order is needed: filling writes without
 * bounds checks into the prepared buffers, and drawing goes by the filled counts. _renderers, the
 * back pointers in MeshRenderer and each batch's member count describe the same membership, so
 * they change together in Add, Remove, Leave and Join.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/core/enabled_components.h"
#include "platform/core/mathf.h"
#include "platform/core/pointer_list.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sun_shadow.h"
#include "platform/render/text_mesh.h"
#include "platform/render/text_mesh_pass.h"

namespace lump {

RenderSystem::RenderSystem(World& world, std::unique_ptr<RenderDevice> device)
    : _world(world), _device(std::move(device)), _textMeshes(std::make_unique<TextMeshPass>()) {
  AddOverlay(*_textMeshes);
  // Add skips a MeshRenderer that already has a system, but the overloads for lines, cameras and
  // lights append unchecked, so this walk must not meet a component twice.
  ForEachEnabledComponent(world, [&](Component& comp) {
    if (auto* r = dynamic_cast<MeshRenderer*>(&comp)) Add(*r);
    if (auto* l = dynamic_cast<LineRenderer*>(&comp)) Add(*l);
    if (auto* cam = dynamic_cast<Camera*>(&comp)) Add(*cam);
    if (auto* light = dynamic_cast<Light*>(&comp)) Add(*light);
    if (auto* text = dynamic_cast<TextMesh*>(&comp)) _textMeshes->Add(*text);
  });
}

RenderSystem::~RenderSystem() {
  // Renderers can outlive the system; without this their pointers would dangle into it and its
  // freed batches.
  for (Entry& e : _renderers) e.renderer->_system = nullptr, e.renderer->_batch = nullptr;
}

void RenderSystem::Remove(LineRenderer& l) {
  Erase(_lines, &l);
}
void RenderSystem::Remove(Camera& c) {
  Erase(_cameras, &c);
}
void RenderSystem::Remove(Light& l) {
  Erase(_lights, &l);
}

void RenderSystem::AddOverlay(RenderOverlay& overlay) {
  // Keeps the address alone, so an overlay must be removed before it is destroyed.
  _overlays.push_back(&overlay);
}

void RenderSystem::RemoveOverlay(RenderOverlay& overlay) {
  Erase(_overlays, &overlay);
}

void RenderSystem::SetScreenSize(int width, int height) {
  // SetScreenSize(0, -5) gives 1 x 1, so a ratio of the two sides never divides by zero.
  _screenWidth = std::max(width, 1);
  _screenHeight = std::max(height, 1);
}

Camera* RenderSystem::MainCamera() const {
  // The earliest registered match wins. Untagged cameras are passed over, so the result can be
  // null while cameras exist.
  for (Camera* c : _cameras)
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

Camera* RenderSystem::RenderingCamera() const {
  Camera* main = MainCamera();
  return main ? main : (_cameras.empty() ? nullptr : _cameras.front());
}

// ---- membership --------------------------------------------------------------

void RenderSystem::Add(MeshRenderer& r) {
  if (r._system) return;
  r._system = this;
  r._systemIndex = static_cast<int>(_renderers.size());
  _renderers.push_back({&r, &r.transform(), nullptr});
  // The entry's batch stays null until the next PrepareBatches, so a mesh or material set after
  // this call but before the frame still counts.
  MarkDirty(r);
}

void RenderSystem::Remove(MeshRenderer& r) {
  if (r._system != this) return;
  // Must come before the swap below, because Join writes to the entry at r._systemIndex.
  Leave(r);
  // A pointer left in _dirty would make PrepareBatches rebatch a renderer that is no longer
  // registered.
  if (r._batchDirty) Erase(_dirty, &r), r._batchDirty = false;
  // Swap-remove keeps removal O(1) for crowds of renderers.
  Entry last = _renderers.back();
  // Removing index 1 of 4 moves entry 3 into slot 1 and corrects its index. If r is itself the
  // last entry it is written onto itself, which is harmless because r's own fields are reset only
  // at the end.
  _renderers[static_cast<size_t>(r._systemIndex)] = last;
  last.renderer->_systemIndex = r._systemIndex;
  _renderers.pop_back();
  r._system = nullptr;
  r._systemIndex = -1;
}

void RenderSystem::MarkDirty(MeshRenderer& r) {
  // The flag keeps a renderer from entering _dirty twice, however many changes it reports in a
  // frame.
  if (r._system != this || r._batchDirty) return;
  r._batchDirty = true;
  _dirty.push_back(&r);
}

void RenderSystem::Leave(MeshRenderer& r) {
  // A batch that drops to zero members stays alive until PrepareBatches erases it, so Rebatch can
  // leave a batch and rejoin the same one.
  if (r._batch) --r._batch->members;
  Join(r, nullptr);
}

void RenderSystem::Join(MeshRenderer& r, RenderBatch* b) {
  // Does not lower the old batch's count, so callers go through Leave first. The pointer is held
  // twice, in the renderer and in its entry, and both must agree.
  r._batch = b;
  _renderers[static_cast<size_t>(r._systemIndex)].batch = b;
  if (b) ++b->members;
}

void RenderSystem::Rebatch(MeshRenderer& r) {
  Leave(r);
  MeshFilter* filter = r.GetComponent<MeshFilter>();
  const std::shared_ptr<Mesh>* mesh = filter ? &filter->SharedMesh() : nullptr;
  if (!mesh || !*mesh || !r._material) return;  // nothing to draw until both are set
  // A shared empty list lets the reference below bind without a copy when there is no LodGroup.
  static const std::vector<MeshLod> kNone;
  LodGroup* lods = r.GetComponent<LodGroup>();
  const std::vector<MeshLod>& coarser = lods ? lods->Coarser() : kNone;
  for (auto& b : _batches) {
    // Materials match by identity: two with equal values make two batches. A failed batch matches
    // too, so renderers that join it are not drawn either.
    if (b->mesh == *mesh && b->material == r._material && b->coarser == coarser) {
      Join(r, b.get());
      return;
    }
  }
  auto batch = std::make_unique<RenderBatch>();
  batch->mesh = *mesh;
  batch->material = r._material;
  batch->coarser = coarser;
  batch->parts.emplace_back().mesh = *mesh;
  for (const MeshLod& level : coarser) {
    // Levels without a mesh get no part, so parts can be shorter than coarser + 1 and the two must
    // not be indexed alike.
    if (!level.mesh) continue;
    RenderBatchPart& part = batch->parts.emplace_back();
    part.mesh = level.mesh;
    part.belowScreenHeight = level.belowScreenHeight;
  }
  // With no coarser levels this is the full mesh.
  batch->shadow.mesh = batch->parts.back().mesh;
  // Takes the raw pointer before the move below empties `batch`; the object itself stays at the
  // same address.
  Join(r, batch.get());
  _batches.push_back(std::move(batch));
}

// ---- the frame ------------------------------------------------------------------

void RenderSystem::OnRender() {
  Render();
}

void RenderSystem::Render() {
  // Counts gather in _frame and reach _lastFrame after EndFrame, so an overlay reading
  // LastFrameStats sees the previous frame's complete numbers.
  _frame = {};
  PrepareBatches();
  _device->BeginFrame(_screenWidth, _screenHeight);
  Camera* camera = RenderingCamera();
  _device->Clear(camera ? camera->BackgroundColor() : Color::Black());
  // Without a camera nothing is filled or drawn here and the counts stay zero, but the overlays
  // still run.
  if (camera) {
    const bool shadows = ShadowsOn();
    ShadowState shadow;
    if (shadows)
      shadow =
          SunShadow(*camera, _screenWidth, _screenHeight, _lights.front()->transform().Forward());
    FillInstances(ViewOf(*camera, shadows ? &shadow : nullptr));
    _device->SetCamera({camera->ViewMatrix(), camera->ProjectionMatrix(),
                        camera->transform().Position(),
                        static_cast<float>(_world.Time().GameTime())});
    _device->SetLight(CurrentLight());
    if (shadows) DrawShadows(shadow);
    DrawBatches();
    DrawLines();
  }
  for (RenderOverlay* overlay : _overlays) overlay->DrawOverlay(*_device, camera);
  _device->EndFrame();
  _lastFrame = _frame;
  ShowStatus();
}

void RenderSystem::Count(const RenderBatchPart& part) {
  ++_frame.draws;
  _frame.instances += part.filled;
  // Widened before multiplying: 50000 vertices x 50000 instances is 2.5 billion, more than a
  // 32-bit int holds.
  _frame.vertices += static_cast<long long>(part.mesh->VertexCount()) * part.filled;
}

void RenderSystem::ShowStatus() {
  // With 11 characters for each int and 20 for the long long the text is at most 69 long, so it is
  // never cut.
  char line[96];
  std::snprintf(line, sizeof line, "draws %d instances %d vertices %lld", _lastFrame.draws,
                _lastFrame.instances, _lastFrame.vertices);
  _world.Status().Set("render", line);
}

void RenderSystem::PrepareBatches() {
  for (MeshRenderer* r : _dirty) {
    r->_batchDirty = false;
    Rebatch(*r);
  }
  _dirty.clear();
  // Runs after the rebatching, which can both empty a batch and refill one. No entry still points
  // at a batch with zero members.
  std::erase_if(_batches, [](const auto& b) { return b->members == 0; });
  for (auto& b : _batches) {
    for (RenderBatchPart& part : b->parts) part.filled = 0;
    b->shadow.filled = 0;
    if (b->failed) continue;
    try {
      // Shaders and material values may change between frames; both are cheap to re-read.
      const InstanceLayout& layout = _device->InstanceLayoutOf(b->material->Shader());
      b->instanced.assign(layout.inputs.begin(), layout.inputs.end());
      b->floatsPerInstance = InstancedBatch::FloatsPerInstance(layout.slots);
    } catch (const std::exception& e) {
      // Stays set for the batch's life, so the shader is not asked for again in later frames.
      b->failed = true;
      Failed("material '" + b->material->name + "' cannot be drawn: " + e.what());
      continue;
    }
    b->defaults.resize(b->instanced.size());
    for (size_t k = 0; k < b->instanced.size(); ++k) {
      const Vector4* v = b->material->Values().Find(b->instanced[k].property);
      // A property the material does not set becomes a default Vector4, unless the renderer's
      // block supplies it.
      b->defaults[k] = v ? *v : Vector4{};
    }
    const Bounds& bounds = b->mesh->GetBounds();
    b->centre = bounds.center;
    // Half the box's diagonal: a unit cube has extents of 0.5 and a radius of about 0.87.
    b->radius = bounds.extents.Magnitude();
    // Room for all members in each part, since they may all choose the same level. Three members
    // with one vec4 slot need 3 x 20 = 60 floats.
    const size_t floats = static_cast<size_t>(b->members) * b->floatsPerInstance;
    for (RenderBatchPart& part : b->parts) part.data.resize(floats);
    b->shadow.data.resize(floats);
  }
}

RenderSystem::View RenderSystem::ViewOf(const Camera& camera, const ShadowState* shadow) const {
  View view;
  view.camera = Frustum::FromViewProjection(camera.ProjectionMatrix() * camera.ViewMatrix());
  view.shadows = shadow != nullptr;
  if (shadow) view.sun = Frustum::FromViewProjection(shadow->viewProjection);
  view.eye = camera.transform().Position();
  view.forward = camera.transform().Forward();
  view.tanHalfFieldOfView = std::tan(camera.FieldOfView() * 0.5f * Mathf::Deg2Rad);
  return view;
}

namespace {

constexpr size_t kPrefetchAhead = 8;

// How much a matrix stretches a sphere: its longest axis.
float MaxScale(const Matrix4x4& m) {
  // The columns are the images of the three axes. Squares are compared so that one root is enough;
  // a scale of (1, 2, 3) gives 3.
  float x = m.m[0] * m.m[0] + m.m[1] * m.m[1] + m.m[2] * m.m[2];
  float y = m.m[4] * m.m[4] + m.m[5] * m.m[5] + m.m[6] * m.m[6];
  float z = m.m[8] * m.m[8] + m.m[9] * m.m[9] + m.m[10] * m.m[10];
  return std::sqrt(std::max(x, std::max(y, z)));
}

}  // namespace

// Each renderer's bounding sphere meets the camera's view, the sun's, both or
// neither; only what a pass will draw is filled, at the level of detail its
// size on screen asks for.
void RenderSystem::FillInstances(const View& view) {
  const size_t count = _renderers.size();
  for (size_t i = 0; i < count; ++i) {
    // The transforms lie all over memory: ask for one a few renderers ahead.
    if (i + kPrefetchAhead < count) __builtin_prefetch(_renderers[i + kPrefetchAhead].transform);
    RenderBatch* b = _renderers[i].batch;
    // A failed batch may have skipped the sizing of its buffers, so nothing may be written to it.
    if (!b || b->failed) continue;
    MeshRenderer* r = _renderers[i].renderer;
    const Matrix4x4& m = _renderers[i].transform->LocalToWorldMatrix();
    const Vector3 centre = m.MultiplyPoint3x4(b->centre);
    const float radius = b->radius * MaxScale(m);
    const bool seen = view.camera.Intersects(centre, radius);
    const bool casts = view.shadows && !b->shadowFailed && b->material->CastsShadows() &&
                       view.sun.Intersects(centre, radius);
    const float* record =
        seen ? FillInstance(*r, m, *b, PartFor(*b, view, centre, radius)) : nullptr;
    if (casts && record)  // the same values again: copy them
      std::memcpy(NextInstance(*b, b->shadow), record, sizeof(float) * b->floatsPerInstance);
    else if (casts)
      FillInstance(*r, m, *b, b->shadow);
  }
}

RenderBatchPart& RenderSystem::PartFor(RenderBatch& b, const View& view, Vector3 centre,
                                       float radius) {
  size_t level = 0;
  const float depth = Vector3::Dot(centre - view.eye, view.forward);
  // A sphere that reaches the eye's plane or lies behind it keeps the full mesh, which also rules
  // out a zero or negative depth in the division. With a 60 degree field of view, radius 0.87 at
  // depth 40 gives 0.87 / (40 x 0.577) = 0.038; thresholds of 0.1 and 0.02 then pick level 1. The
  // loop stops at the first threshold not passed, so they must fall from level to level.
  if (b.parts.size() > 1 && depth > radius) {
    // The sphere's diameter as a part of the screen's height at that depth.
    const float height = radius / (depth * view.tanHalfFieldOfView);
    while (level + 1 < b.parts.size() && height < b.parts[level + 1].belowScreenHeight) ++level;
  }
  return b.parts[level];
}

float* RenderSystem::NextInstance(const RenderBatch& b, RenderBatchPart& part) {
  return &part.data[static_cast<size_t>(part.filled++) * b.floatsPerInstance];
}

const float* RenderSystem::FillInstance(const MeshRenderer& r, const Matrix4x4& toWorld,
                                        const RenderBatch& b, RenderBatchPart& part) {
  float* const record = NextInstance(b, part);
  std::memcpy(record, toWorld.m, sizeof(float) * 16);
  float* out = record + InstancedBatch::kMatrixFloats;
  for (size_t k = 0; k < b.instanced.size(); ++k) {
    const InstancedInput& in = b.instanced[k];
    const Vector4* v = r._block.Find(in.property);
    // A value in slot 1 starting at component 2 lands 6 floats after the matrix, at float 22 of
    // the record.
    std::memcpy(out + in.slot * 4 + in.component, v ? v : &b.defaults[k],
                sizeof(float) * static_cast<size_t>(in.components));
  }
  return record;
}

bool RenderSystem::ShadowsOn() const {
  return !_lights.empty() && _lights.front()->Intensity() > 0;
}

void RenderSystem::DrawShadows(const ShadowState& shadow) {
  _device->BeginShadows(shadow);
  for (auto& b : _batches) {
    if (b->failed || b->shadowFailed || b->shadow.filled == 0) continue;
    try {
      _device->DrawShadowCaster(
          {b->shadow.mesh.get(), b->material.get(), b->shadow.filled, b->shadow.data});
      Count(b->shadow);
    } catch (const std::exception& e) {
      // Affects the shadow pass alone: the batch is still drawn in the scene, and DrawFailure is
      // not set.
      b->shadowFailed = true;
      _world.Log().Error("material '" + b->material->name + "' casts no shadow: " + e.what());
    }
  }
  _device->EndShadows();
}

void RenderSystem::DrawBatches() {
  for (auto& b : _batches) {
    for (RenderBatchPart& part : b->parts) {
      // `failed` is tested again for each part because an earlier part of the same batch may just
      // have set it.
      if (b->failed || part.filled == 0) continue;
      try {
        _device->DrawInstanced({part.mesh.get(), b->material.get(), part.filled, part.data});
        Count(part);
      } catch (const std::exception& e) {
        b->failed = true;
        Failed("material '" + b->material->name + "' on mesh '" + part.mesh->name +
               "' cannot be drawn: " + e.what());
      }
    }
  }
}

void RenderSystem::Failed(const std::string& message) {
  _world.Log().Error(message);
  if (_drawFailure.empty()) _drawFailure = message;
}

void RenderSystem::DrawLines() {
  for (LineRenderer* l : _lines) {
    if (l->_useWorldSpace) {
      _device->DrawLines(l->_positions, l->_width, l->_color);
      continue;
    }
    // The scratch buffer belongs to the line, so it keeps its capacity from frame to frame.
    l->_worldScratch.resize(l->_positions.size());
    for (size_t i = 0; i < l->_positions.size(); ++i)
      l->_worldScratch[i] = l->transform().TransformPoint(l->_positions[i]);
    _device->DrawLines(l->_worldScratch, l->_width, l->_color);
  }
}

DirectionalLightState RenderSystem::CurrentLight() const {
  DirectionalLightState s;
  s.ambient = _ambient;
  if (_lights.empty()) {
    s.intensity = 0;  // ambient only
    return s;
  }
  // The same light that aims the shadow map in Render, so shading and shadows agree.
  const Light& light = *_lights.front();
  s.direction = light.transform().Forward();
  s.color = light.GetColor();
  s.intensity = light.Intensity();
  return s;
}

}  // namespace lump
