#pragma once
// Keeps walking characters from standing inside each other. Their bodies do
// not collide with one another in the physics (Rigidbody::IsCrowd): a crowd of
// thousands makes most of its contacts between its own members, and Bullet's
// general pair path is the dearest part of its step. Instead, each fixed step
// the characters are sorted into a uniform grid of cells one body wide and
// every overlapping pair gets a push apart, added to its walking velocity as
// a contact's would be. Its buffers are kept, so a steady crowd allocates
// nothing.

#include <cstdint>
#include <vector>

#include "platform/core/vector.h"

namespace lump {

class CrowdSeparation {
 public:
  // `radius`: of each character's upright body.
  explicit CrowdSeparation(float radius) : _radius(radius) {}

  // For characters standing at `positions` (only x and z count), the
  // horizontal velocity that eases each out of its neighbours over a step of
  // `deltaTime` seconds; zero for one that overlaps nobody.
  const std::vector<Vector3>& Separate(const std::vector<Vector3>& positions, float deltaTime);

 private:
  uint32_t CellOf(int x, int z) const;
  void Bucket(const std::vector<Vector3>& positions);
  void PushPair(int a, int b, float deltaTime);

  float _radius;
  const std::vector<Vector3>* _positions = nullptr;
  std::vector<Vector3> _pushes;
  std::vector<uint32_t> _cells;   // each member's cell
  std::vector<uint32_t> _starts;  // per cell: first slot in _sorted, then one past the last
  std::vector<int> _sorted;       // members by cell
  uint32_t _cellMask = 0;
};

}  // namespace lump
