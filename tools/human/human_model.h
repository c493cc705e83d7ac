#pragma once
// Our crowd character: a stylised low-poly person (head with hair, torso in
// a shirt, short sleeves, arms, mitten hands, trousers, shoes; about six
// hundred triangles) skinned to a humanoid skeleton, and its clips: Idle,
// Walk and Run, which are baked for the crowd, and the caught poses ArmsUp,
// Flailing and Curled, which are baked into static meshes.
//
// Vertex colours carry the look: rgb is the colour of that part; alpha 1
// marks the shirt, which the playback shader tints with the human's own
// colour (_CustomColor), alpha 0 the parts that keep theirs (skin, hair,
// trousers, shoes). The character stands on y = 0 facing +z, 1.77 tall.

#include <memory>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/skeleton.h"
#include "platform/animation/skinned_mesh_renderer.h"

namespace lump::human {

// The full-detail mesh and two coarser levels for a crowd seen from afar.
constexpr int kHumanDetailLevels = 3;

struct HumanModel {
  Skeleton skeleton;
  std::shared_ptr<SkinnedMesh> skin;
  // The coarser levels' triangles over the skin's own vertices (each uses
  // some of them), coarsest last.
  std::vector<std::vector<uint32_t>> coarserTriangles;
  std::vector<std::shared_ptr<AnimationClip>> loops;  // Idle, Walk, Run
  std::vector<std::shared_ptr<AnimationClip>> poses;  // ArmsUp, Flailing, Curled
};

HumanModel BuildHumanModel();

}  // namespace lump::human
