/*
 * Both fills end in one screen-space quad, so a frame's local corners pass through ToScreen and
 * the opacity goes into the tint.
 */
#include "platform/ui/ui_image.h"

namespace lump {

void UiImage::Fill(const RectFrame& frame, float opacity, UiQuadSink& sink) {
  Rect uv = _sprite ? _sprite->Uv() : Rect{{0, 0}, {1, 1}};
  const Texture2D* texture = _sprite ? _sprite->Texture().get() : nullptr;
  sink.AddQuad(texture, frame.ToScreen(frame.rect.min), frame.ToScreen(frame.rect.max), uv,
               TintedColor(opacity));
}

void RawImage::Fill(const RectFrame& frame, float opacity, UiQuadSink& sink) {
  // Turns width and height into a far corner: (0.5, 0, 0.5, 1) spans u 0.5 to 1.
  Rect uv{{_uvRect.x, _uvRect.y}, {_uvRect.x + _uvRect.z, _uvRect.y + _uvRect.w}};
  sink.AddQuad(_texture.get(), frame.ToScreen(frame.rect.min), frame.ToScreen(frame.rect.max), uv,
               TintedColor(opacity));
}

}  // namespace lump
