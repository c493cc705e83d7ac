#include "tools/app_icons.h"

#include "tools/sprite_canvas.h"

namespace lump::sprites {
namespace {

constexpr Color Hex(uint32_t rgb, float a = 1) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

// Everything in units of the icon's side, so every size is the same picture.
Image Icon(int size) {
  const float s = static_cast<float>(size);
  SpriteCanvas canvas(size, size);
  const Shape all = RoundedBox({0, 0}, {s, s}, 0);
  canvas.FillVertical(all, 0, Hex(0x7FB6E6), s * 0.45f, Hex(0xA9D3F2));
  const Shape ground = RoundedBox({0, s * 0.45f}, {s, s}, 0);
  canvas.FillVertical(ground, s * 0.45f, Hex(0x7DBA5C), s, Hex(0x5E9E43));
  // The lump, its shadow on the ground, a lighter side and a shine.
  const Point centre{s * 0.5f, s * 0.53f};
  const float r = s * 0.27f;
  canvas.Fill(Circle({centre.x + r * 0.28f, centre.y + r * 0.42f}, r * 0.98f), Hex(0x000000, 0.2f));
  canvas.Fill(Circle(centre, r), Hex(0x6A2BC4));
  canvas.Fill(Circle({centre.x - r * 0.12f, centre.y - r * 0.12f}, r * 0.82f), Hex(0x8D45E8));
  canvas.Fill(Circle({centre.x - r * 0.3f, centre.y - r * 0.32f}, r * 0.42f), Hex(0xB27BF5));
  canvas.Fill(Circle({centre.x - r * 0.36f, centre.y - r * 0.4f}, r * 0.16f), Hex(0xFFFFFF, 0.9f));
  return canvas.Pixels();
}

}  // namespace

std::vector<NamedSprite> MakeAppIcons() {
  std::vector<NamedSprite> icons;
  icons.push_back({"icon-192", Icon(192)});
  icons.push_back({"icon-512", Icon(512)});
  return icons;
}

}  // namespace lump::sprites
