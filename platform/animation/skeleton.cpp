/*
 * Keeps a list of bones and turns it into bind matrices or scene objects. AddBone accepts only
 * parents already in the list, so BindPoseMatrices and CreateBones need a single forward pass: the
 * parent's entry is ready when a child asks for it.
 */
#include "platform/animation/skeleton.h"

#include <stdexcept>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace lump {

int Skeleton::AddBone(Bone bone) {
  // With two bones present the new one gets index 2, and its parent may be -1, 0 or 1.
  if (bone.parent < -1 || bone.parent >= BoneCount())
    throw std::invalid_argument("bone '" + bone.name + "' needs an earlier bone as its parent");
  // Animator finds bones by name and FindBone stops at the first match, so a second bone of that
  // name could not be reached.
  if (IndexOf(bone.name) >= 0)
    throw std::invalid_argument("bone '" + bone.name + "' is already in the skeleton");
  _bones.push_back(std::move(bone));
  return BoneCount() - 1;
}

int Skeleton::IndexOf(const std::string& name) const {
  for (int i = 0; i < BoneCount(); ++i)
    if (_bones[static_cast<size_t>(i)].name == name) return i;
  return -1;
}

std::vector<Matrix4x4> Skeleton::BindPoseMatrices() const {
  std::vector<Matrix4x4> world(_bones.size());
  for (size_t i = 0; i < _bones.size(); ++i) {
    const Bone& b = _bones[i];
    Matrix4x4 local = Matrix4x4::TRS(b.localPosition, b.localRotation, b.localScale);
    // The parent's matrix goes on the left: without rotation or scale, a knee at -1 and a foot at
    // -1 below it put the foot at -2.
    world[i] = b.parent < 0 ? local : world[static_cast<size_t>(b.parent)] * local;
  }
  return world;
}

std::vector<Matrix4x4> Skeleton::InverseBindPoses() const {
  std::vector<Matrix4x4> poses = BindPoseMatrices();
  for (Matrix4x4& m : poses) m = m.Inverse();
  return poses;
}

std::vector<Transform*> Skeleton::CreateBones(World& world, Transform& root) const {
  std::vector<Transform*> bones;
  for (const Bone& b : _bones) {
    Transform* parent = b.parent < 0 ? &root : bones[static_cast<size_t>(b.parent)];
    GameObject& go = world.CreateGameObject(b.name);
    go.transform().SetParent(parent, false);
    // Set after parenting, so the values count from the new parent.
    go.transform().SetLocalPosition(b.localPosition);
    go.transform().SetLocalRotation(b.localRotation);
    go.transform().SetLocalScale(b.localScale);
    bones.push_back(&go.transform());
  }
  return bones;
}

Transform* FindBone(Transform& root, const std::string& name) {
  if (root.gameObject().Name() == name) return &root;
  for (int i = 0; i < root.ChildCount(); ++i)
    if (Transform* found = FindBone(root.GetChild(i), name)) return found;
  return nullptr;
}

}  // namespace lump
