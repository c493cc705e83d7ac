#pragma once
// A picture for UI images: a texture, or a rectangle of one (an atlas).
// Sprite files are JSON (see docs/ui.md):
//   { "type": "Sprite", "texture": "ui/Button.png", "rect": [0, 0, 64, 32] }

#include <memory>

#include "platform/assets/asset.h"
#include "platform/render/texture2d.h"
#include "platform/ui/ui_rect.h"

namespace lump {

class Sprite : public Asset {
 public:
  // The whole texture.
  explicit Sprite(std::shared_ptr<Texture2D> texture);
  // `pixels` from the texture's bottom-left corner. Throws
  // std::invalid_argument when it is empty or reaches outside the texture.
  Sprite(std::shared_ptr<Texture2D> texture, Rect pixels);

  const std::shared_ptr<Texture2D>& Texture() const { return _texture; }
  Rect Pixels() const { return _pixels; }
  Rect Uv() const;

 private:
  std::shared_ptr<Texture2D> _texture;
  Rect _pixels;
};

}  // namespace lump
