#pragma once
// Draws the enabled TextMeshes after the scene: farthest first, so that
// blended glyphs overlap properly, with neighbours that share a font atlas
// in one quad batch. In steady state a frame allocates nothing.

#include <vector>

#include "platform/render/quad_batch.h"
#include "platform/render/render_overlay.h"

namespace lump {

class TextMesh;

class TextMeshPass final : public RenderOverlay {
 public:
  void Add(TextMesh& text);
  void Remove(TextMesh& text);
  int Count() const { return static_cast<int>(_texts.size()); }

  void DrawOverlay(RenderDevice& device, const Camera* camera) override;

 private:
  struct Sorted {
    TextMesh* text;
    float depth;
    int order;  // ties keep the order texts were enabled in
  };
  void AppendGlyphs(TextMesh& text);
  void Flush(RenderDevice& device, const Texture2D* atlas);

  std::vector<TextMesh*> _texts;
  std::vector<Sorted> _sorted;
  std::vector<QuadVertex> _vertices;
};

}  // namespace lump
