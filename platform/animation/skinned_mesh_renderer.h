#pragma once
// A mesh bent by bones on the CPU, up to four weights per vertex. Only the
// baker and previews use it: the crowd plays baked vertex animations on the
// GPU instead.
//
// Each LateUpdate, when its object has a MeshFilter, the renderer skins its
// mesh into a mesh of its own and gives that to the filter, so a
// MeshRenderer beside it draws the current pose. BakeMesh captures the
// current pose into any mesh.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/matrix4x4.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/render/mesh.h"

namespace lump {

struct BoneWeight {
  std::array<int32_t, 4> bone{};  // indices into the renderer's bones
  std::array<float, 4> weight{};  // summing to 1; unused slots weigh 0
};

// A mesh made in its bind pose with, per vertex, its bone weights, and per
// bone the matrix from mesh space to that bone's space in the bind pose.
struct SkinnedMesh : Asset {
  std::shared_ptr<Mesh> mesh;
  std::vector<BoneWeight> weights;
  std::vector<Matrix4x4> bindPoses;

  // Empty when the skin fits the mesh: one weight record per vertex, bone
  // indices below the bind pose count, weights finite and not negative.
  std::string Validate() const;
};

class SkinnedMeshRenderer final : public Behaviour {
  LUMP_COMPONENT(SkinnedMeshRenderer)

 public:
  // Throws std::invalid_argument naming the problem when the skin does not
  // fit its mesh or the bone count is not the bind pose count.
  void Setup(std::shared_ptr<const SkinnedMesh> skin, std::vector<Transform*> bones);
  const std::shared_ptr<const SkinnedMesh>& SharedMesh() const { return _skin; }
  int BoneCount() const { return static_cast<int>(_bones.size()); }
  Transform* Bone(int i) const { return _bones[static_cast<size_t>(i)].Get(); }

  // Writes the current pose, in this object's local space, into `out`:
  // skinned positions, normals and tangents, and the source mesh's UVs,
  // colours and triangles. A destroyed bone counts as its bind pose.
  void BakeMesh(Mesh& out) const;

  void LateUpdate() override;

 private:
  void SkinnedVertices(std::vector<Vector3>& positions, std::vector<Vector3>& normals,
                       std::vector<Vector4>& tangents) const;

  std::shared_ptr<const SkinnedMesh> _skin;
  std::vector<Ref<Transform>> _bones;
  std::shared_ptr<Mesh> _posed;  // what the MeshFilter shows
};

}  // namespace lump
