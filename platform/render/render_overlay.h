#pragma once
// Something the render system draws after the scene, in the same frame:
// 3D text, then the UI. Overlays draw in the order they were added.

namespace lump {

class Camera;
class RenderDevice;

class RenderOverlay {
 public:
  virtual ~RenderOverlay() = default;
  // `camera` is the camera the scene was drawn with, or null when there was
  // none (the device then has no camera for world quads).
  virtual void DrawOverlay(RenderDevice& device, const Camera* camera) = 0;
};

}  // namespace lump
