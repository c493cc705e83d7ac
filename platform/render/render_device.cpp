/*
 * Front end for a drawing backend: the public calls check their input, skip empty work and update
 * the frame's statistics, then pass on to the matching Do method. BeginFrame comes first in a
 * frame, because it clears the counters.
 */
#include "platform/render/render_device.h"

#include <stdexcept>

namespace lump {

void RenderDevice::BeginFrame(int width, int height) {
  _stats = {};
  _width = width;
  _height = height;
  DoBeginFrame();
}

void RenderDevice::DrawInstanced(const InstancedBatch& batch) {
  if (!batch.mesh || !batch.material)
    throw std::invalid_argument("DrawInstanced needs a mesh and a material");
  if (batch.instanceCount <= 0) return;
  size_t per = static_cast<size_t>(
      InstancedBatch::FloatsPerInstance(InstanceLayoutOf(batch.material->Shader()).slots));
  // Checked before the counters change, so a refused batch leaves the statistics as they were.
  if (batch.instanceData.size() < per * static_cast<size_t>(batch.instanceCount))
    throw std::invalid_argument("instance data for material '" + batch.material->name +
                                "' is shorter than its instances need");
  ++_stats.drawCalls;
  _stats.instances += batch.instanceCount;
  // A 36-index cube drawn 100 times adds 12 * 100 = 1200.
  _stats.triangles += static_cast<int>(batch.mesh->Triangles().size() / 3) * batch.instanceCount;
  DoDrawInstanced(batch);
}

void RenderDevice::DrawShadowCaster(const InstancedBatch& batch) {
  // Unlike DrawInstanced, a missing mesh or material is skipped here without an exception.
  if (!batch.mesh || !batch.material || batch.instanceCount <= 0) return;
  ++_stats.shadowDrawCalls;
  DoDrawShadowCaster(batch);
}

void RenderDevice::DrawLines(std::span<const Vector3> points, float width, Color color) {
  if (points.size() < 2) return;
  ++_stats.drawCalls;
  // Counts the whole run of points as one line, however many segments it has.
  ++_stats.lines;
  DoDrawLines(points, width, color);
}

void RenderDevice::DrawQuads(const QuadBatch& batch) {
  if (batch.QuadCount() == 0) return;
  ++_stats.drawCalls;
  _stats.quads += batch.QuadCount();
  DoDrawQuads(batch);
}

}  // namespace lump
