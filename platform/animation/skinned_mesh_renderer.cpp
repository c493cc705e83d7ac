/*
 * Bends a bind-pose mesh by its bones. Setup takes a skin only if it fits its mesh and the bones,
 * and SkinnedVertices indexes without further checks because of that. LateUpdate bakes into a mesh
 * the renderer keeps and shows it through the MeshFilter; BakeMesh takes positions, normals and
 * tangents from SkinnedVertices and copies the rest from the source mesh.
 */
#include "platform/animation/skinned_mesh_renderer.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/game_object.h"
#include "platform/render/mesh_filter.h"

namespace lump {

std::string SkinnedMesh::Validate() const {
  if (!mesh) return "the skin has no mesh";
  if (weights.size() != mesh->Vertices().size())
    return "the skin has " + std::to_string(weights.size()) + " weight records for " +
           std::to_string(mesh->Vertices().size()) + " vertices";
  for (size_t v = 0; v < weights.size(); ++v) {
    for (int k = 0; k < 4; ++k) {
      int32_t bone = weights[v].bone[static_cast<size_t>(k)];
      float w = weights[v].weight[static_cast<size_t>(k)];
      if (!std::isfinite(w) || w < 0)
        return "vertex " + std::to_string(v) + " has a weight that is negative or not finite";
      // Slots of weight 0 may hold any index, as skinning skips them. With three bind poses, bone
      // 3 is refused at weight 0.5 but passes at 0.
      if (w > 0 && (bone < 0 || bone >= static_cast<int32_t>(bindPoses.size())))
        return "vertex " + std::to_string(v) + " names bone " + std::to_string(bone) + " of " +
               std::to_string(bindPoses.size());
    }
  }
  return "";
}

void SkinnedMeshRenderer::Setup(std::shared_ptr<const SkinnedMesh> skin,
                                std::vector<Transform*> bones) {
  std::string problem = skin ? skin->Validate() : "no skin";
  if (problem.empty() && bones.size() != skin->bindPoses.size())
    problem = std::to_string(bones.size()) + " bones for " +
              std::to_string(skin->bindPoses.size()) + " bind poses";
  // Thrown before anything is assigned, so a failed Setup leaves the earlier skin and bones in
  // place.
  if (!problem.empty()) throw std::invalid_argument("SkinnedMeshRenderer: " + problem);
  _skin = std::move(skin);
  _bones.assign(bones.begin(), bones.end());
}

void SkinnedMeshRenderer::SkinnedVertices(std::vector<Vector3>& positions,
                                          std::vector<Vector3>& normals,
                                          std::vector<Vector4>& tangents) const {
  const Mesh& mesh = *_skin->mesh;
  // Mesh space -> bone (bind) -> world now -> this object's space.
  Matrix4x4 toLocal = transform().WorldToLocalMatrix();
  std::vector<Matrix4x4> skinning(_bones.size());
  for (size_t j = 0; j < _bones.size(); ++j) {
    Transform* bone = _bones[j].Get();
    // Applied from right to left. A missing bone gets the identity, which leaves its share of each
    // vertex where the source mesh has it.
    skinning[j] =
        bone ? toLocal * bone->LocalToWorldMatrix() * _skin->bindPoses[j] : Matrix4x4::Identity();
  }
  const auto& v = mesh.Vertices();
  const auto& n = mesh.Normals();
  const auto& t = mesh.Tangents();
  positions.assign(v.size(), Vector3::Zero());
  normals.assign(n.size(), Vector3::Zero());
  tangents.assign(t.size(), Vector4{});
  for (size_t i = 0; i < v.size(); ++i) {
    const BoneWeight& bw = _skin->weights[i];
    Vector3 p, nn, tt;
    for (size_t k = 0; k < 4; ++k) {
      float w = bw.weight[k];
      if (w <= 0) continue;
      const Matrix4x4& m = skinning[static_cast<size_t>(bw.bone[k])];
      // The sum is not divided by the total weight, so the weights must add up to 1: a total of
      // 0.75 would draw the vertex a quarter of the way to the origin.
      p = p + m.MultiplyPoint3x4(v[i]) * w;
      if (i < n.size()) nn = nn + m.MultiplyVector(n[i]) * w;
      if (i < t.size()) tt = tt + m.MultiplyVector({t[i].x, t[i].y, t[i].z}) * w;
    }
    positions[i] = p;
    // Blending shortens directions: (1, 0, 0) and (0, 1, 0) at half weight each give a length of
    // about 0.71.
    if (i < n.size()) normals[i] = nn.Normalized();
    if (i < t.size()) {
      Vector3 d = tt.Normalized();
      // The fourth component is not part of the direction, so it is carried over unblended.
      tangents[i] = {d.x, d.y, d.z, t[i].w};
    }
  }
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
  // Clearing first means that a renderer without a skin gives an empty mesh. It also means `out`
  // must not be the skin's own mesh, which is read below.
  out.Clear();
  if (!_skin) return;
  const Mesh& mesh = *_skin->mesh;
  std::vector<Vector3> positions, normals;
  std::vector<Vector4> tangents;
  SkinnedVertices(positions, normals, tangents);
  out.SetVertices(std::move(positions));
  out.SetNormals(std::move(normals));
  out.SetTangents(std::move(tangents));
  out.SetColors(mesh.Colors());
  for (int c = 0; c < Mesh::kUvChannels; ++c)
    if (mesh.UvDimension(c) > 0) out.SetUvs(c, mesh.Uvs(c), mesh.UvDimension(c));
  out.SetTriangles(mesh.Triangles());
  // The bones may have moved vertices outside the old bounds.
  out.RecalculateBounds();
}

void SkinnedMeshRenderer::LateUpdate() {
  MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter || !_skin) return;
  // One mesh is made on first use and refilled each time, so the filter needs setting again only
  // when it holds a different one.
  if (!_posed) {
    _posed = std::make_shared<Mesh>();
    _posed->name = _skin->mesh->name + " (posed)";
  }
  BakeMesh(*_posed);
  if (filter->SharedMesh() != _posed) filter->SetSharedMesh(_posed);
}

}  // namespace lump
