#pragma once
// A bone hierarchy with its bind pose. Bones are scene objects (so
// ragdolls can put bodies and colliders on them and IK can move them);
// a Skeleton describes them and builds them under a character's root.

#include <string>
#include <vector>

#include "platform/core/matrix4x4.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector.h"

namespace lump {

class Transform;
class World;

struct Bone {
  std::string name;
  int parent = -1;  // an earlier bone, or -1 for a root under the character
  Vector3 localPosition;
  Quaternion localRotation = Quaternion::Identity();
  Vector3 localScale = Vector3::One();
};

class Skeleton {
 public:
  // Throws std::invalid_argument when the parent is not an earlier bone or the name is taken.
  int AddBone(Bone bone);
  const std::vector<Bone>& Bones() const { return _bones; }
  int BoneCount() const { return static_cast<int>(_bones.size()); }
  // -1 when there is none.
  int IndexOf(const std::string& name) const;

  // Bone to character space in the bind pose.
  std::vector<Matrix4x4> BindPoseMatrices() const;
  // Character space to bone space in the bind pose: what a skinned mesh
  // made in the bind pose stores as its bind poses.
  std::vector<Matrix4x4> InverseBindPoses() const;

  // Makes one object per bone under `root`, in the bind pose, and gives
  // their transforms in bone order.
  std::vector<Transform*> CreateBones(World& world, Transform& root) const;

 private:
  std::vector<Bone> _bones;
};

// The first transform called `name` under `root` (depth first, `root`
// included, inactive objects too), or null.
Transform* FindBone(Transform& root, const std::string& name);

}  // namespace lump
