#pragma once
// Alpha-blended, textured quads: the UI and 3D text. Screen quads are in
// pixels from the bottom-left corner of the screen and ignore depth; world
// quads go through the frame's camera, are hidden behind nearer scene
// surfaces and hide nothing themselves. Either side of a quad shows.

#include <span>

#include "platform/core/color.h"
#include "platform/core/vector.h"

namespace lump {

class Texture2D;

struct QuadVertex {
  Vector3 position;
  Vector2 uv;
  Color color;  // multiplies the texel
};

enum class QuadSpace { Screen, World };

struct QuadBatch {
  static constexpr int kVerticesPerQuad = 4;

  const Texture2D* texture = nullptr;  // null: plain colour
  // Four per quad, going round its corners.
  std::span<const QuadVertex> vertices;
  QuadSpace space = QuadSpace::Screen;

  int QuadCount() const { return static_cast<int>(vertices.size()) / kVerticesPerQuad; }
};

}  // namespace lump
