#include "victims/crowd_separation.h"

#include <cmath>

namespace lump {

namespace {

// Of the overlap, the part a pair gives back per step; the rest waits for the
// next steps, so a packed crowd eases apart instead of jumping.
constexpr float kCorrectionPerStep = 0.5f;

int CellIndex(float coordinate, float cellSize) {
  return static_cast<int>(std::floor(coordinate / cellSize));
}

}  // namespace

uint32_t CrowdSeparation::CellOf(int x, int z) const {
  return (static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u) & _cellMask;
}

// A counting sort of the members into a hashed table of cells, twice as many
// as members so that few cells share a slot.
void CrowdSeparation::Bucket(const std::vector<Vector3>& positions) {
  _positions = &positions;
  const size_t n = positions.size();
  uint32_t tableSize = 1;
  while (tableSize < 2 * n) tableSize <<= 1;
  _cellMask = tableSize - 1;
  const float cellSize = 2 * _radius;
  _pushes.assign(n, Vector3{});
  _cells.resize(n);
  _sorted.resize(n);
  _starts.assign(tableSize + 1, 0);
  for (size_t i = 0; i < n; ++i) {
    _cells[i] = CellOf(CellIndex(positions[i].x, cellSize), CellIndex(positions[i].z, cellSize));
    ++_starts[_cells[i] + 1];
  }
  for (uint32_t c = 0; c < tableSize; ++c) _starts[c + 1] += _starts[c];
  for (size_t i = 0; i < n; ++i) _sorted[_starts[_cells[i]]++] = static_cast<int>(i);
  // The fill moved each start to the next cell's; move them back.
  for (uint32_t c = tableSize; c > 0; --c) _starts[c] = _starts[c - 1];
  _starts[0] = 0;
}

void CrowdSeparation::PushPair(int a, int b, float deltaTime) {
  const std::vector<Vector3>& p = *_positions;
  const float dx = p[a].x - p[b].x;
  const float dz = p[a].z - p[b].z;
  const float reach = 2 * _radius;
  const float squared = dx * dx + dz * dz;
  if (squared >= reach * reach) return;
  const float distance = std::sqrt(squared);
  // Two characters on the same spot part along a fixed axis.
  const float nx = distance > 1e-5f ? dx / distance : 1;
  const float nz = distance > 1e-5f ? dz / distance : 0;
  const float speed = 0.5f * kCorrectionPerStep * (reach - distance) / deltaTime;
  _pushes[a].x += nx * speed;
  _pushes[a].z += nz * speed;
  _pushes[b].x -= nx * speed;
  _pushes[b].z -= nz * speed;
}

const std::vector<Vector3>& CrowdSeparation::Separate(const std::vector<Vector3>& positions,
                                                      float deltaTime) {
  Bucket(positions);
  if (deltaTime <= 0) return _pushes;
  const float cellSize = 2 * _radius;
  const int n = static_cast<int>(positions.size());
  for (int i = 0; i < n; ++i) {
    const int x = CellIndex(positions[i].x, cellSize);
    const int z = CellIndex(positions[i].z, cellSize);
    uint32_t seen[9];
    int seenCount = 0;
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx) {
        const uint32_t cell = CellOf(x + dx, z + dz);
        bool repeated = false;  // two neighbour cells can share a slot
        for (int k = 0; k < seenCount; ++k) repeated = repeated || seen[k] == cell;
        if (repeated) continue;
        seen[seenCount++] = cell;
        for (uint32_t s = _starts[cell]; s < _starts[cell + 1]; ++s)
          if (_sorted[s] > i) PushPair(i, _sorted[s], deltaTime);
      }
  }
  return _pushes;
}

}  // namespace lump
