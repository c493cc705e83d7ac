#pragma once
// What the render system drew in its last frame, counted by the render system
// itself as it hands batches to the device: instanced draws into the shadow
// map and the scene, the instances they drew and the mesh vertices those
// instances ran through the vertex shader (vertex count x instances). Lines,
// 3D text and the UI are not counted. A debug overlay and the "render" status
// line show it, so the cost of a frame can be checked from outside.

namespace lump {

struct RenderFrameStats {
  int draws = 0;
  int instances = 0;
  long long vertices = 0;
};

}  // namespace lump
