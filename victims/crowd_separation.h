#pragma once
// Keeps walking characters from standing inside each other. Their bodies do
// not collide with one another in the physics (Rigidbody::IsCrowd): a crowd of
// thousands makes most of its contacts between its own members, and Bullet's
// general pair path is the dearest part of its step. Instead, each fixed step
// the characters are sorted into a uniform grid of cells one body wide and
// every overlapping pair is pushed apart through its walking velocity, as a
// contact would. Its buffers are kept, so a steady crowd allocates nothing.

#include <cstdint>
#include <vector>

#include "platform/core/vector.h"

namespace lump {

class CharacterMovement;

class CrowdSeparation {
 public:
  // `radius`: of each character's upright body.
  explicit CrowdSeparation(float radius) : _radius(radius) {}

  // Pushes apart the overlapping characters among `members` for a step of
  // `deltaTime` seconds.
  void Separate(const std::vector<CharacterMovement*>& members, float deltaTime);

 private:
  uint32_t CellOf(int x, int z) const;
  void Bucket(const std::vector<CharacterMovement*>& members);
  void PushPair(int a, int b, float deltaTime);

  float _radius;
  std::vector<Vector3> _positions;
  std::vector<Vector3> _pushes;
  std::vector<uint32_t> _cells;     // each member's cell
  std::vector<uint32_t> _starts;    // per cell: first slot in _sorted, then one past the last
  std::vector<int> _sorted;         // members by cell
  uint32_t _cellMask = 0;
};

}  // namespace lump
