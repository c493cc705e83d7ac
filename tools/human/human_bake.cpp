/*
 * Builds the character in a local World, bakes its looping clips through AnimatorBaker, then poses
 * the same bones to freeze each caught pose into a static mesh. Results are gathered as pairs of
 * path and bytes for the caller to write. BakeHuman drives the sequence, and the baked set has to
 * exist before the coarser levels, because CoarserMesh cuts them from its runtime mesh.
 */
#include "tools/human/human_bake.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "gpu_animation/animator_baker.h"
#include "platform/animation/animator.h"
#include "platform/assets/json_fields.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/mesh_file.h"
#include "tools/human/human_model.h"

namespace lump::human {
namespace {

constexpr const char* kFolder = "baked/Human";

// Reflect supplies the list of fields, so a field it lists reaches the file without a change here.
std::string ClipJson(AnimationClip& clip) {
  json_fields::Json json = {{"type", AnimationClip::TypeName()}};
  FieldList fields;
  clip.Reflect(fields);
  for (const auto& f : fields.entries) json[f.name] = json_fields::Write(f.value);
  return json.dump(1) + "\n";
}

// Forwards the world's lines to the caller's log.
class ForwardSink final : public LogSink {
 public:
  explicit ForwardSink(Log& to) : _to(to) {}
  void Write(LogLevel level, std::string_view line) override {
    std::string_view prefix = std::string_view(LogLevelName(level));
    // The line already carries "level: "; hand on only the message.
    if (line.size() > prefix.size() + 2) line.remove_prefix(prefix.size() + 2);
    _to.Write(level, line);
  }

 private:
  // Must outlive this sink. BakeHuman hands the sink to its local world, which is gone before the
  // caller's log.
  Log& _to;
};

// The runtime mesh cut down to the vertices `triangles` use, in their order.
// Each keeps its UV channel 1, the full mesh's vertex index, so it plays the
// same baked records with the same material.
Mesh CoarserMesh(const Mesh& full, const std::vector<uint32_t>& triangles, std::string name) {
  // -1 marks an unused vertex. The first pass only collects each used vertex once; the final
  // numbers come after sorting. Corners 9, 2, 5 give `used` = 2, 5, 9 and new indices 2, 0, 1.
  std::vector<int> remap(full.Vertices().size(), -1);
  std::vector<uint32_t> used;
  for (uint32_t v : triangles)
    if (remap[v] < 0) remap[v] = 0, used.push_back(v);
  std::sort(used.begin(), used.end());
  for (size_t i = 0; i < used.size(); ++i) remap[used[i]] = static_cast<int>(i);
  // The indexing is unchecked, so an array passed here needs an entry for every used vertex.
  auto pick = [&](const auto& all) {
    std::decay_t<decltype(all)> out;
    for (uint32_t v : used) out.push_back(all[v]);
    return out;
  };
  Mesh mesh;
  mesh.name = std::move(name);
  mesh.SetVertices(pick(full.Vertices()));
  mesh.SetNormals(pick(full.Normals()));
  mesh.SetTangents(pick(full.Tangents()));
  mesh.SetColors(pick(full.Colors()));
  for (int channel = 0; channel < Mesh::kUvChannels; ++channel)
    if (full.UvDimension(channel) > 0)
      mesh.SetUvs(channel, pick(full.Uvs(channel)), full.UvDimension(channel));
  std::vector<uint32_t> indices;
  for (uint32_t v : triangles) indices.push_back(static_cast<uint32_t>(remap[v]));
  mesh.SetTriangles(std::move(indices));
  mesh.RecalculateBounds();
  return mesh;
}

}  // namespace

GeneratedFiles BakeHuman(Log& log) {
  World world;
  world.Log().AddSink(std::make_unique<ForwardSink>(log));
  HumanModel model = BuildHumanModel();
  GameObject& root = world.CreateGameObject("Human");
  std::vector<Transform*> bones = model.skeleton.CreateBones(world, root.transform());
  auto& skinned = root.AddComponent<SkinnedMeshRenderer>();
  skinned.Setup(model.skin, bones);
  auto& animator = root.AddComponent<Animator>();
  animator.SetClips(model.loops);

  auto& baker = root.AddComponent<AnimatorBaker>();
  baker.StartRoutine(baker.Generate());
  while (!baker.IsDone()) world.Frame(1.0f / 60);
  BakedAnimationSet set = BakedAnimationSet::FromBaker(baker, *model.skin->mesh, world.Log());
  GeneratedFiles files = set.Files(kFolder, "Human");

  const std::string base = std::string(kFolder) + "/Human";
  for (size_t i = 0; i < model.coarserTriangles.size(); ++i) {
    // The triangle lists were numbered on the model's skin mesh, so they fit only while the
    // runtime mesh keeps that vertex order.
    std::string name = "HumanLod" + std::to_string(i + 1);
    files.emplace_back(
        std::string(kFolder) + "/" + name + ".mesh",
        WriteMeshFile(CoarserMesh(*set.runtimeMesh, model.coarserTriangles[i], name)));
  }
  for (const auto& pose : model.poses) {
    // Sample has to come before BakeMesh, which skins to the bones as they then stand. Time 0 is
    // where each pose has its only keys.
    animator.Sample(*pose, 0);
    Mesh posed;
    skinned.BakeMesh(posed);
    files.emplace_back(base + "Pose" + pose->name + ".mesh", WriteMeshFile(posed));
  }
  json_fields::Json material = {
      {"type", "Material"},
      {"shader", "lit"},
      {"properties", {{"_BaseColor", {1, 1, 1, 1}}, {"_Glossiness", 0.15}}}};
  files.emplace_back(base + "PoseMaterial.json", material.dump(2) + "\n");
  for (const auto* list : {&model.loops, &model.poses})
    for (const auto& clip : *list)
      files.emplace_back(std::string(kFolder) + "/clips/" + clip->name + ".json", ClipJson(*clip));
  return files;
}

}  // namespace lump::human
