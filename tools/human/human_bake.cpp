#include "tools/human/human_bake.h"

#include <nlohmann/json.hpp>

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
  Log& _to;
};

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
  GeneratedFiles files =
      BakedAnimationSet::FromBaker(baker, *model.skin->mesh, world.Log()).Files(kFolder, "Human");

  const std::string base = std::string(kFolder) + "/Human";
  for (const auto& pose : model.poses) {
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
