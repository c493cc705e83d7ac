#pragma once
// A keyframed clip: per bone, position, rotation and scale keys, sampled
// with linear interpolation (rotations by spherical interpolation). A
// looping clip wraps its time into [0, length); a clip that does not loop
// holds its first and last keys outside [0, length]. Clips are JSON files
// (docs/animation.md):
//
//   {"type": "AnimationClip", "name": "Walk", "length": 1, "loop": true,
//    "tracks": [{"bone": "LeftUpperLeg", "rotations": [[0, 30, 0, 0], [0.5, -30, 0, 0]]}]}
//
// Keys are [time, x, y, z]; rotation keys hold Euler degrees (z, then x,
// then y, like every rotation in our files).

#include <string>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector.h"

namespace lump {

class ComponentRegistry;

struct BoneTrack {
  void Reflect(FieldVisitor& v) {
    v("bone", bone);
    v("positions", positions);
    v("rotations", rotations);
    v("scales", scales);
  }

  std::string bone;
  std::vector<Vector4> positions;  // [time, x, y, z]
  std::vector<Vector4> rotations;  // [time, Euler degrees x, y, z]
  std::vector<Vector4> scales;     // [time, x, y, z]
};

// One bone's sampled local placement; a track without keys of a kind leaves
// that part out (`has...` false) so the bone keeps its own.
struct BonePose {
  Vector3 position;
  Quaternion rotation = Quaternion::Identity();
  Vector3 scale = Vector3::One();
  bool hasPosition = false, hasRotation = false, hasScale = false;
};

class AnimationClip final : public ScriptableObject {
  LUMP_SCRIPTABLE_OBJECT(AnimationClip)

 public:
  void Reflect(FieldVisitor& v) override {
    v("name", name);
    v("length", length);
    v("loop", loop);
    v("tracks", tracks);
  }

  // Empty when the clip can be played; otherwise what is wrong (a negative
  // or non-finite length, keys out of time order, a track without a bone).
  std::string Validate() const;

  // `time` as the clip plays it: wrapped when looping, clamped otherwise.
  float WrapTime(float time) const;
  BonePose Sample(const BoneTrack& track, float time) const;

  std::string name;
  float length = 1;
  bool loop = true;
  std::vector<BoneTrack> tracks;
};

// Registers the "AnimationClip" JSON loader, which checks Validate and names
// the file in its errors.
void RegisterAnimationClipLoader(ComponentRegistry& registry);

}  // namespace lump
