/*
 * Checks the rectangle once, at construction, so that Uv can divide by the texture's size without
 * checks of its own.
 */
#include "platform/ui/sprite.h"

#include <stdexcept>
#include <string>

namespace lump {
namespace {

Rect WholeTexture(const std::shared_ptr<Texture2D>& texture) {
  if (!texture) throw std::invalid_argument("a sprite needs a texture");
  return {{0, 0}, {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}};
}

}  // namespace

// The pointer is copied, not moved: argument order is not fixed, and WholeTexture must still see
// it.
Sprite::Sprite(std::shared_ptr<Texture2D> texture) : Sprite(texture, WholeTexture(texture)) {}

Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect pixels)
    : _texture(std::move(texture)), _pixels(pixels) {
  // Reads the member, because the parameter has been moved from by now.
  Rect whole = WholeTexture(_texture);
  Vector2 size = pixels.Size();
  if (size.x <= 0 || size.y <= 0 || !whole.Contains(pixels.min) || !whole.Contains(pixels.max))
    throw std::invalid_argument("sprite rect [" + std::to_string(pixels.min.x) + ", " +
                                std::to_string(pixels.min.y) + ", " + std::to_string(size.x) +
                                ", " + std::to_string(size.y) + "] is empty or outside its " +
                                std::to_string(_texture->Width()) + "x" +
                                std::to_string(_texture->Height()) + " texture");
}

// Pixels 64 to 128 across and 0 to 32 up in a 256x128 texture give (0.25, 0) to (0.5, 0.25).
Rect Sprite::Uv() const {
  Vector2 texels{static_cast<float>(_texture->Width()), static_cast<float>(_texture->Height())};
  return {{_pixels.min.x / texels.x, _pixels.min.y / texels.y},
          {_pixels.max.x / texels.x, _pixels.max.y / texels.y}};
}

}  // namespace lump
