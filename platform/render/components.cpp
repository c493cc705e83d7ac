// Registration of the render components with their world's RenderSystem,
// which only ever sees active and enabled ones.

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/lod_group.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"

namespace lump {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  _mesh = std::move(mesh);
  NotifyRenderer();
}

// A mesh filter can stand without a MeshRenderer beside it; then there is nothing to mark.
void MeshFilter::NotifyRenderer() {
  if (auto* r = GetComponent<MeshRenderer>()) r->MarkBatchDirty();
}

// Lets go of the mesh before marking the renderer, so that whoever looks after the mark finds no
// mesh here.
void MeshFilter::OnDestroy() {
  _mesh.reset();
  NotifyRenderer();
}

void LodGroup::SetCoarser(std::vector<MeshLod> levels) {
  _coarser = std::move(levels);
  NotifyRenderer();
}

void LodGroup::NotifyRenderer() {
  if (auto* r = GetComponent<MeshRenderer>()) r->MarkBatchDirty();
}

// Same order as in MeshFilter: the levels are gone before the renderer is marked.
void LodGroup::OnDestroy() {
  _coarser.clear();
  NotifyRenderer();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  _material = std::move(material);
  MarkBatchDirty();
}

// Does nothing while `_system` is null, so the mesh, the levels and the material can be set at
// that time too.
void MeshRenderer::MarkBatchDirty() {
  if (_system) _system->MarkDirty(*this);
}

// In a world without a RenderSystem the component is still enabled, just not registered.
void MeshRenderer::OnEnable() {
  if (RenderSystem* s = world().Find<RenderSystem>()) s->Add(*this);
}

void MeshRenderer::OnDisable() {
  if (_system) _system->Remove(*this);
}

void LineRenderer::OnEnable() {
  if (RenderSystem* s = world().Find<RenderSystem>()) s->Add(*this);
}

// Looks the system up anew instead of keeping a pointer, so a world without one skips the removal.
void LineRenderer::OnDisable() {
  if (RenderSystem* s = world().Find<RenderSystem>()) s->Remove(*this);
}

void Light::OnEnable() {
  if (RenderSystem* s = world().Find<RenderSystem>()) s->Add(*this);
}

void Light::OnDisable() {
  if (RenderSystem* s = world().Find<RenderSystem>()) s->Remove(*this);
}

// Camera::Main asks the RenderSystem for its camera, hence the registration.
void Camera::OnEnable() {
  if (RenderSystem* s = world().Find<RenderSystem>()) s->Add(*this);
}

void Camera::OnDisable() {
  if (RenderSystem* s = world().Find<RenderSystem>()) s->Remove(*this);
}

}  // namespace lump
