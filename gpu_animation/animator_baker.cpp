/*
 * Plays each clip of a character pose by pose, has every vertex recorded, and packs the result for
 * the game to load. Generate must run to its end first; FromBaker then turns its records into
 * textures, a runtime mesh and a data asset, and Files turns that set into bytes under asset
 * paths. The order of the clips is kept throughout, because playback finds a clip's first frame by
 * adding up the frame counts before it.
 */
#include "gpu_animation/animator_baker.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/animation/animator.h"
#include "platform/animation/skinned_mesh_renderer.h"
#include "platform/assets/json_fields.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/half_float_texture_file.h"
#include "platform/render/mesh_file.h"

namespace lump {
namespace {

// As the editor prints a float: "1", "0.5", "1.3".
std::string FormatFloat(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

}  // namespace

// Each pose takes two steps: ask the animator for it, then record after a frame has passed. Totals
// and records are reset at the start of a run.
Routine AnimatorBaker::Generate() {
  Log& log = world().Log();
  log.Info("===== AnimatorBaker Begin Generate ... =====");
  Animator* animator = GetComponent<Animator>();
  SkinnedMeshRenderer* renderer = gameObject().GetComponentInChildren<SkinnedMeshRenderer>(true);
  if (!animator || animator->Clips().empty() || !renderer || !renderer->SharedMesh()) {
    log.Error("[AnimatorBaker] Generate - " + gameObject().Name() +
              " needs an Animator with clips and a SkinnedMeshRenderer with a mesh");
    // Set on failure too, so a caller that polls IsDone() stops waiting; the null Baker() tells a
    // first run's failure from success.
    _done = true;
    co_return;
  }
  // Stops the animator's own clock, so a pose stays at the requested time during the wait.
  animator->SetSpeed(0);
  _totalFrames = 0;
  _totalDuration = 0;
  _baker = std::make_unique<VertexAttributesBaker>(*renderer);
  // Copied: the animator's list is not ours to hold across the waits.
  std::vector<std::shared_ptr<AnimationClip>> clips = animator->Clips();
  for (const auto& clip : clips) {
    if (!clip) continue;  // an empty slot in the animator's list
    float step = 1.0f / static_cast<float>(_animationFps);
    // Truncates: 0.33 s at 20 frames per second is 6.6 and gives 6 frames, while the total
    // duration still grows by the whole 0.33 s. A clip shorter than one step is listed with 0
    // frames and adds no records.
    int frames = static_cast<int>(clip->length / step);
    _totalFrames += static_cast<float>(frames);
    _totalDuration += clip->length;
    log.Info("[AnimatorBaker] Generate - animationClip - name: " + clip->name +
             ", duration: " + FormatFloat(clip->length) + ", frames: " + std::to_string(frames));
    _baker->MemoryAnimationFrame(clip->name, frames);
    animator->Play(clip->name);
    co_await NextFrame{};
    for (int i = 0; i < frames; ++i) {
      // The time is a fraction of the clip. With 20 frames it runs 0, 0.05 up to 0.95, so the end
      // pose is left out and a looping clip does not show its joint twice.
      animator->Play(clip->name, 0, static_cast<float>(i) / static_cast<float>(frames));
      // The animator needs this frame to move the bones; recording straight after Play would
      // capture the previous pose.
      co_await NextFrame{};
      _baker->MemoryAllVertexAttributes();
    }
  }
  log.Info("===== AnimatorBaker End Generate !! =====");
  _done = true;
}

// Needs a baker whose Generate has finished successfully, since Baker() is dereferenced unchecked.
// The textures must be baked before the maps are taken, and the maps taken before Dispose.
BakedAnimationSet BakedAnimationSet::FromBaker(AnimatorBaker& baker, const Mesh& sourceMesh,
                                               Log& log) {
  VertexAttributesBaker& records = *baker.Baker();
  records.BakeTextures(log);
  BakedAnimationSet set;
  set.positionMap = std::make_shared<Texture2D>(records.PositionMap());
  set.normalMap = std::make_shared<Texture2D>(records.NormalMap());
  set.tangentMap = std::make_shared<Texture2D>(records.TangentMap());
  records.Dispose();
  set.runtimeMesh = VertexAttributesBaker::CreateMeshForGPUAnimation(sourceMesh, baker.UvChannel());
  set.runtimeShader = baker.RuntimeShader();
  auto data = std::make_shared<GPUAnimationDataScriptableObject>();
  data->FPS = static_cast<float>(baker.AnimationFps());
  data->TotalDuration = baker.TotalDuration();
  data->TotalFrames = baker.TotalFrames();
  data->VertexCount = sourceMesh.VertexCount();
  data->TextureWidth = set.positionMap->Width();
  data->TextureHeight = set.positionMap->Height();
  data->GPUAnimationFrames = records.Frames();
  set.data = data;
  return set;
}

// For folder "chars" and name "Hero" the base is "chars/Hero" and the position texture
// "chars/HeroPositions.hft". The material refers to the textures by these same paths, so a suffix
// changed in one place must change in the other.
std::vector<std::pair<std::string, std::string>> BakedAnimationSet::Files(
    const std::string& folder, const std::string& name) const {
  using json_fields::Json;
  std::string base = folder + "/" + name;
  Json asset = {{"type", GPUAnimationDataScriptableObject::TypeName()}};
  FieldList fields;
  data->Reflect(fields);
  // Writes whatever the asset reflects, so a newly reflected field reaches the file without a
  // change here.
  for (const auto& f : fields.entries) asset[f.name] = json_fields::Write(f.value);
  auto texture = [&](const char* kind) { return Json{{"asset", base + kind + ".hft"}}; };
  Json material = {{"type", "Material"},
                   {"shader", runtimeShader},
                   {"properties",
                    {{"_BaseColor", {1, 1, 1, 1}},
                     {"_Glossiness", 0.15},
                     {"_PositionMap", texture("Positions")},
                     {"_NormalMap", texture("Normals")},
                     {"_TangentMap", texture("Tangents")}}}};
  return {{base + ".json", asset.dump(2) + "\n"},
          {base + ".mesh", WriteMeshFile(*runtimeMesh)},
          {base + "Positions.hft", WriteHalfFloatTextureFile(*positionMap)},
          {base + "Normals.hft", WriteHalfFloatTextureFile(*normalMap)},
          {base + "Tangents.hft", WriteHalfFloatTextureFile(*tangentMap)},
          {base + "Material.json", material.dump(2) + "\n"}};
}

}  // namespace lump
