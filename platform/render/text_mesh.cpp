/*
 * Keeps the text in the render system's list while it is enabled, and does nothing in a world
 * without that system.
 */
#include "platform/render/text_mesh.h"

#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "platform/render/text_mesh_pass.h"

namespace lump {

void TextMesh::OnEnable() {
  if (RenderSystem* s = world().Find<RenderSystem>()) s->TextMeshes().Add(*this);
}

void TextMesh::OnDisable() {
  if (RenderSystem* s = world().Find<RenderSystem>()) s->TextMeshes().Remove(*this);
}

}  // namespace lump
