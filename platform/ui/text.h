#pragma once
// A UI label. The text is placed in the element's rectangle by its
// alignment (its lines break only at '\n' and may spill out of the
// rectangle); fontSize is the em size in canvas units.

#include <memory>
#include <string>

#include "platform/render/font.h"
#include "platform/render/text_layout.h"
#include "platform/ui/graphic.h"

namespace lump {

class Text final : public Graphic {
  LUMP_COMPONENT(Text)

 public:
  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  const std::shared_ptr<Font>& GetFont() const { return _font; }
  void SetFont(std::shared_ptr<Font> font) { _font = std::move(font); }
  float FontSize() const { return _fontSize; }
  void SetFontSize(float size) { _fontSize = size; }
  TextAnchor Alignment() const { return _alignment; }
  void SetAlignment(TextAnchor anchor) { _alignment = anchor; }

  void Fill(const RectFrame& frame, float opacity, UiQuadSink& sink) override;
  void Reflect(FieldVisitor& v) override {
    v("text", _text);
    v("font", _font);
    v("fontSize", _fontSize);
    v("alignment", _alignment);
    ReflectGraphic(v);
  }

 private:
  std::string _text;
  std::shared_ptr<Font> _font;
  float _fontSize = 36;
  TextAnchor _alignment = TextAnchor::MiddleCenter;
  CachedTextLayout _layout;
};

}  // namespace lump
