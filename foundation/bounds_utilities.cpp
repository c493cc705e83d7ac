/*
 * Merges and scales axis-aligned boxes through their minimum and maximum corners.
 */
#include "foundation/bounds_utilities.h"

namespace lump::BoundsUtilities {

Bounds MergeBounds(const Bounds& bounds1, const Bounds& bounds2) {
  return Bounds::FromMinMax(Vector3::Min(bounds1.Min(), bounds2.Min()),
                            Vector3::Max(bounds1.Max(), bounds2.Max()));
}

Bounds MergeBounds(std::span<const Bounds> boxes) {
  // Calling front() on an empty span is undefined, so this test comes first.
  if (boxes.empty()) return {};
  Bounds merged = boxes.front();
  for (const Bounds& b : boxes.subspan(1)) merged = MergeBounds(merged, b);
  return merged;
}

Bounds Scale(const Bounds& b, Vector3 scale) {
  // The second value is the half size: a width of 2 scaled by 3 gives 6 * 0.5 = 3.
  return {b.center, Vector3::Scale(scale, b.Max() - b.Min()) * 0.5f};
}

}  // namespace lump::BoundsUtilities
