#pragma once
// Text drawn in the world (the catch count above the lump, income bubbles).
// It lies in its transform's x-y plane and faces along the transform's
// forward: seen from in front, as from a camera the transform looks at, it
// reads left to right and upright; the alignment's anchor point sits at the
// transform's position. Ten points of font size make one world unit per em.
// It is drawn after the scene, blended, hidden by nearer surfaces.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/render/font.h"
#include "platform/render/text_layout.h"

namespace lump {

class TextMesh final : public Behaviour {
  LUMP_COMPONENT(TextMesh)

 public:
  static constexpr float kWorldUnitsPerPoint = 0.1f;

  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  const std::shared_ptr<Font>& GetFont() const { return _font; }
  void SetFont(std::shared_ptr<Font> font) { _font = std::move(font); }
  float FontSize() const { return _fontSize; }
  void SetFontSize(float points) { _fontSize = points; }
  TextAnchor Alignment() const { return _alignment; }
  void SetAlignment(TextAnchor anchor) { _alignment = anchor; }
  Color GetColor() const { return _color; }
  void SetColor(Color c) { _color = c; }
  // The colour's opacity.
  float Alpha() const { return _color.a; }
  void SetAlpha(float a) { _color.a = a; }

  // The glyphs in the text's own plane and units (points), before the
  // facing flip. Empty without a font.
  const std::vector<GlyphQuad>& Glyphs() {
    return _layout.Get(_font.get(), _text, _fontSize, _alignment);
  }

  void Reflect(FieldVisitor& v) override {
    v("text", _text);
    v("font", _font);
    v("fontSize", _fontSize);
    v("color", _color);
    v("alignment", _alignment);
  }
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string _text;
  std::shared_ptr<Font> _font;
  float _fontSize = 36;
  Color _color = Color::White();
  TextAnchor _alignment = TextAnchor::MiddleCenter;
  CachedTextLayout _layout;
};

}  // namespace lump
