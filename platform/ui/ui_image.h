#pragma once
// A UI image: a sprite stretched over the element's rectangle, tinted by
// the colour, or a plain rectangle of the colour when it has no sprite.

#include <memory>

#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace lump {

class UiImage final : public Graphic {
  LUMP_COMPONENT(UiImage)

 public:
  const std::shared_ptr<lump::Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<lump::Sprite> sprite) { _sprite = std::move(sprite); }

  void Fill(const RectFrame& frame, float opacity, UiQuadSink& sink) override;
  void Reflect(FieldVisitor& v) override {
    v("sprite", _sprite);
    ReflectGraphic(v);
  }

 private:
  std::shared_ptr<lump::Sprite> _sprite;
};

// A UI image straight from a texture, showing the uvRect part of it
// (x, y, width, height in texture fractions; all of it by default).
class RawImage final : public Graphic {
  LUMP_COMPONENT(RawImage)

 public:
  const std::shared_ptr<Texture2D>& GetTexture() const { return _texture; }
  void SetTexture(std::shared_ptr<Texture2D> texture) { _texture = std::move(texture); }
  Vector4 UvRect() const { return _uvRect; }
  void SetUvRect(Vector4 r) { _uvRect = r; }

  void Fill(const RectFrame& frame, float opacity, UiQuadSink& sink) override;
  void Reflect(FieldVisitor& v) override {
    v("texture", _texture);
    v("uvRect", _uvRect);
    ReflectGraphic(v);
  }

 private:
  std::shared_ptr<Texture2D> _texture;
  Vector4 _uvRect{0, 0, 1, 1};
};

}  // namespace lump
