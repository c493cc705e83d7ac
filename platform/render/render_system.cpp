#include "platform/render/render_system.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/core/enabled_components.h"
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
  ForEachEnabledComponent(world, [&](Component& comp) {
    if (auto* r = dynamic_cast<MeshRenderer*>(&comp)) Add(*r);
    if (auto* l = dynamic_cast<LineRenderer*>(&comp)) Add(*l);
    if (auto* cam = dynamic_cast<Camera*>(&comp)) Add(*cam);
    if (auto* light = dynamic_cast<Light*>(&comp)) Add(*light);
    if (auto* text = dynamic_cast<TextMesh*>(&comp)) _textMeshes->Add(*text);
  });
}

RenderSystem::~RenderSystem() {
  for (MeshRenderer* r : _renderers) r->_system = nullptr, r->_batch = nullptr;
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
  _overlays.push_back(&overlay);
}

void RenderSystem::RemoveOverlay(RenderOverlay& overlay) {
  Erase(_overlays, &overlay);
}

void RenderSystem::SetScreenSize(int width, int height) {
  _screenWidth = std::max(width, 1);
  _screenHeight = std::max(height, 1);
}

Camera* RenderSystem::MainCamera() const {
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
  _renderers.push_back(&r);
  MarkDirty(r);
}

void RenderSystem::Remove(MeshRenderer& r) {
  if (r._system != this) return;
  Leave(r);
  if (r._batchDirty) Erase(_dirty, &r), r._batchDirty = false;
  // Swap-remove keeps removal O(1) for crowds of renderers.
  MeshRenderer* last = _renderers.back();
  _renderers[static_cast<size_t>(r._systemIndex)] = last;
  last->_systemIndex = r._systemIndex;
  _renderers.pop_back();
  r._system = nullptr;
  r._systemIndex = -1;
}

void RenderSystem::MarkDirty(MeshRenderer& r) {
  if (r._system != this || r._batchDirty) return;
  r._batchDirty = true;
  _dirty.push_back(&r);
}

void RenderSystem::Leave(MeshRenderer& r) {
  if (r._batch) --r._batch->members;
  r._batch = nullptr;
}

void RenderSystem::Rebatch(MeshRenderer& r) {
  Leave(r);
  MeshFilter* filter = r.GetComponent<MeshFilter>();
  const std::shared_ptr<Mesh>* mesh = filter ? &filter->SharedMesh() : nullptr;
  if (!mesh || !*mesh || !r._material) return;  // nothing to draw until both are set
  for (auto& b : _batches) {
    if (b->mesh == *mesh && b->material == r._material) {
      r._batch = b.get();
      ++b->members;
      return;
    }
  }
  auto batch = std::make_unique<RenderBatch>();
  batch->mesh = *mesh;
  batch->material = r._material;
  batch->members = 1;
  r._batch = batch.get();
  _batches.push_back(std::move(batch));
}

// ---- the frame ------------------------------------------------------------------

void RenderSystem::OnRender() {
  Render();
}

void RenderSystem::Render() {
  _frame = {};
  PrepareBatches();
  FillInstances();
  _device->BeginFrame(_screenWidth, _screenHeight);
  Camera* camera = RenderingCamera();
  _device->Clear(camera ? camera->BackgroundColor() : Color::Black());
  if (camera) {
    _device->SetCamera({camera->ViewMatrix(), camera->ProjectionMatrix(),
                        camera->transform().Position(),
                        static_cast<float>(_world.Time().GameTime())});
    _device->SetLight(CurrentLight());
    DrawShadows(*camera);
    DrawBatches();
    DrawLines();
  }
  for (RenderOverlay* overlay : _overlays) overlay->DrawOverlay(*_device, camera);
  _device->EndFrame();
  _lastFrame = _frame;
  ShowStatus();
}

void RenderSystem::Count(const RenderBatch& b) {
  ++_frame.draws;
  _frame.instances += b.filled;
  _frame.vertices += static_cast<long long>(b.mesh->VertexCount()) * b.filled;
}

void RenderSystem::ShowStatus() {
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
  std::erase_if(_batches, [](const auto& b) { return b->members == 0; });
  for (auto& b : _batches) {
    b->filled = 0;
    if (b->failed) continue;
    try {
      // Shaders and material values may change between frames; both are cheap to re-read.
      const InstanceLayout& layout = _device->InstanceLayoutOf(b->material->Shader());
      b->instanced.assign(layout.inputs.begin(), layout.inputs.end());
      b->floatsPerInstance = InstancedBatch::FloatsPerInstance(layout.slots);
    } catch (const std::exception& e) {
      b->failed = true;
      Failed("material '" + b->material->name + "' cannot be drawn: " + e.what());
      continue;
    }
    b->defaults.resize(b->instanced.size());
    for (size_t k = 0; k < b->instanced.size(); ++k) {
      const Vector4* v = b->material->Values().Find(b->instanced[k].property);
      b->defaults[k] = v ? *v : Vector4{};
    }
    b->data.resize(static_cast<size_t>(b->members) * b->floatsPerInstance);
  }
}

void RenderSystem::FillInstances() {
  for (MeshRenderer* r : _renderers) {
    RenderBatch* b = r->_batch;
    if (!b || b->failed) continue;
    float* out = &b->data[static_cast<size_t>(b->filled++) * b->floatsPerInstance];
    std::memcpy(out, r->transform().LocalToWorldMatrix().m, sizeof(float) * 16);
    out += InstancedBatch::kMatrixFloats;
    for (size_t k = 0; k < b->instanced.size(); ++k) {
      const InstancedInput& in = b->instanced[k];
      const Vector4* v = r->_block.Find(in.property);
      std::memcpy(out + in.slot * 4 + in.component, v ? v : &b->defaults[k],
                  sizeof(float) * static_cast<size_t>(in.components));
    }
  }
}

void RenderSystem::DrawShadows(const Camera& camera) {
  if (_lights.empty() || _lights.front()->Intensity() <= 0) return;
  _device->BeginShadows(
      SunShadow(camera, _screenWidth, _screenHeight, _lights.front()->transform().Forward()));
  for (auto& b : _batches) {
    if (b->failed || b->shadowFailed || b->filled == 0 || !b->material->CastsShadows()) continue;
    try {
      _device->DrawShadowCaster({b->mesh.get(), b->material.get(), b->filled, b->data});
      Count(*b);
    } catch (const std::exception& e) {
      b->shadowFailed = true;
      _world.Log().Error("material '" + b->material->name + "' casts no shadow: " + e.what());
    }
  }
  _device->EndShadows();
}

void RenderSystem::DrawBatches() {
  for (auto& b : _batches) {
    if (b->failed || b->filled == 0) continue;
    try {
      _device->DrawInstanced({b->mesh.get(), b->material.get(), b->filled, b->data});
      Count(*b);
    } catch (const std::exception& e) {
      b->failed = true;
      Failed("material '" + b->material->name + "' on mesh '" + b->mesh->name +
             "' cannot be drawn: " + e.what());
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
  const Light& light = *_lights.front();
  s.direction = light.transform().Forward();
  s.color = light.GetColor();
  s.intensity = light.Intensity();
  return s;
}

}  // namespace lump
