#pragma once
// Bakes a character's clips into vertex animations. On the character's root
// (with an Animator and a SkinnedMeshRenderer on it or below), Generate()
// steps through every clip at `_animationFps` frames per second, one frame
// of the world per pose, and records every vertex of every pose. The output
// stage (BakedAnimationSet) turns the records into the textures, runtime
// mesh and data asset that GPUAnimationController and the playback shader
// read.

#include <memory>
#include <string>

#include "gpu_animation/gpu_animation_data_scriptable_object.h"
#include "gpu_animation/vertex_attributes_baker.h"
#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

namespace lump {

class AnimatorBaker final : public Behaviour {
  LUMP_COMPONENT(AnimatorBaker)

 public:
  void Reflect(FieldVisitor& v) override {
    v("_runtimeShader", _runtimeShader);
    v("_animationFps", _animationFps);
    v("_uvChannel", _uvChannel);
  }

  // The baking routine: waits one frame at each pose. A character without
  // an animator, clips or skinned mesh is logged and bakes nothing.
  Routine Generate();
  bool IsDone() const { return _done; }
  // The run's records; null until Generate has started.
  VertexAttributesBaker* Baker() const { return _baker.get(); }
  float TotalDuration() const { return _totalDuration; }
  float TotalFrames() const { return _totalFrames; }
  int AnimationFps() const { return _animationFps; }
  int UvChannel() const { return _uvChannel; }
  const std::string& RuntimeShader() const { return _runtimeShader; }

 private:
  std::string _runtimeShader = "gpu_animation";
  int _animationFps = 20;
  int _uvChannel = 1;
  std::unique_ptr<VertexAttributesBaker> _baker;
  float _totalDuration = 0, _totalFrames = 0;
  bool _done = false;
};

// What a finished bake becomes: everything the game loads.
struct BakedAnimationSet {
  std::shared_ptr<GPUAnimationDataScriptableObject> data;
  std::shared_ptr<Mesh> runtimeMesh;
  std::shared_ptr<Texture2D> positionMap, normalMap, tangentMap;
  std::string runtimeShader;

  // Bakes the textures and builds the runtime mesh and the data asset.
  static BakedAnimationSet FromBaker(AnimatorBaker& baker, const Mesh& sourceMesh, Log& log);
  // The files of the set under `folder` (relative to the assets root), as
  // path -> bytes: NAME.json (data asset), NAME.mesh, NAMEPositions.hft,
  // NAMENormals.hft, NAMETangents.hft and NAMEMaterial.json.
  std::vector<std::pair<std::string, std::string>> Files(const std::string& folder,
                                                         const std::string& name) const;
};

}  // namespace lump
