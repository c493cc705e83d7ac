/*
 * Each draw gathers the texts that have a font and some opacity, sorts them by depth and turns
 * their glyphs into world quads. The quads collect in one vertex list, which is flushed when the
 * atlas changes and once at the end. The pass holds plain pointers, so a text must be removed
 * before it is destroyed.
 */
#include "platform/render/text_mesh_pass.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/pointer_list.h"
#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/render/text_mesh.h"

namespace lump {

void TextMeshPass::Add(TextMesh& text) {
  AddOnce(_texts, &text);
}

void TextMeshPass::Remove(TextMesh& text) {
  Erase(_texts, &text);
}

void TextMeshPass::DrawOverlay(RenderDevice& device, const Camera* camera) {
  if (!camera || _texts.empty()) return;
  Vector3 eye = camera->transform().Position();
  Vector3 forward = camera->transform().Forward();
  _sorted.clear();
  // Depth is measured along the view direction, not as distance: with forward (0, 0, 1), an offset
  // of (3, 0, 4) has depth 4, not 5.
  for (TextMesh* t : _texts)
    if (t->GetFont() && t->Alpha() > 0)
      _sorted.push_back({t, Vector3::Dot(t->transform().Position() - eye, forward),
                         static_cast<int>(_sorted.size())});
  // std::sort is not stable, so without the tie-break, overlapping texts at equal depth could swap
  // places.
  std::sort(_sorted.begin(), _sorted.end(), [](const Sorted& a, const Sorted& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });
  const Texture2D* atlas = nullptr;
  for (const Sorted& s : _sorted) {
    const Texture2D* next = s.text->GetFont()->Atlas().get();
    // The flush comes before this text's quads are added, as those waiting belong to the previous
    // atlas. For the first text none are waiting.
    if (next != atlas) Flush(device, atlas);
    atlas = next;
    AppendGlyphs(*s.text);
  }
  Flush(device, atlas);
}

void TextMeshPass::AppendGlyphs(TextMesh& text) {
  const Matrix4x4& toWorld = text.transform().LocalToWorldMatrix();
  const float scale = text.kWorldUnitsPerPoint;
  const Color color = text.GetColor();
  // Facing along +z, the viewer's right is the text's -x: mirror x so it reads forwards.
  auto corner = [&](float x, float y, float u, float v) {
    _vertices.push_back({toWorld.MultiplyPoint3x4({-x * scale, y * scale, 0}), {u, v}, color});
  };
  // Four vertices go round each quad from the glyph's own bottom left: bottom right, top right,
  // top left.
  for (const GlyphQuad& g : text.Glyphs()) {
    corner(g.min.x, g.min.y, g.uvMin.x, g.uvMin.y);
    corner(g.max.x, g.min.y, g.uvMax.x, g.uvMin.y);
    corner(g.max.x, g.max.y, g.uvMax.x, g.uvMax.y);
    corner(g.min.x, g.max.y, g.uvMin.x, g.uvMax.y);
  }
}

void TextMeshPass::Flush(RenderDevice& device, const Texture2D* atlas) {
  if (_vertices.empty()) return;
  device.DrawQuads({atlas, _vertices, QuadSpace::World});
  _vertices.clear();
}

}  // namespace lump
