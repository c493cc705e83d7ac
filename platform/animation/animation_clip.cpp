/*
 * Loads clip files and samples them. LoadClip fills an AnimationClip from JSON and refuses it
 * unless Validate passes. Sample turns a time into clip time, finds the keys on either side by
 * binary search and blends them. The search relies on finite keys in time order; Sample does not
 * check this itself, so code that builds a clip by hand must keep the same rules.
 */
#include "platform/animation/animation_clip.h"

#include <cmath>

#include "platform/assets/asset_error.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/json_fields.h"

namespace lump {
namespace {

// The index of the last key at or before `time`, or -1 before the first.
int KeyBefore(const std::vector<Vector4>& keys, float time) {
  // Keys at 0, 1 and 2 with time 1.5: mid 1 fits, so found = 1 and lo = 2; then key 2 is too late
  // and the search ends with 1. Of several keys at one time the last wins.
  int lo = 0, hi = static_cast<int>(keys.size()) - 1, found = -1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    if (keys[static_cast<size_t>(mid)].x <= time) {
      found = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return found;
}

Vector3 Value(const Vector4& key) {
  return {key.y, key.z, key.w};
}

// The two keys around `time` and how far between them it lies.
void Bracket(const std::vector<Vector4>& keys, float time, const Vector4*& a, const Vector4*& b,
             float& t) {
  int i = KeyBefore(keys, time);
  int last = static_cast<int>(keys.size()) - 1;
  // Before the first key, or from the last one on, both pointers take the same end key, which
  // holds the pose and keeps i + 1 in range. The list must have at least one key.
  if (i < 0 || i >= last) {
    a = b = &keys[static_cast<size_t>(i < 0 ? 0 : last)];
    t = 0;
    return;
  }
  a = &keys[static_cast<size_t>(i)];
  b = &keys[static_cast<size_t>(i + 1)];
  float span = b->x - a->x;
  // Keys at 0.5 and 1.5 sampled at 0.75 give t = 0.25.
  t = span > 0 ? (time - a->x) / span : 0;
}

Vector3 SampleVector(const std::vector<Vector4>& keys, float time) {
  const Vector4 *a, *b;
  float t;
  Bracket(keys, time, a, b, t);
  return Vector3::Lerp(Value(*a), Value(*b), t);
}

// Turns Euler angles into quaternions before blending, so the blend runs between orientations, not
// angle by angle. Keys at 0 and 360 degrees are the same orientation, so a full turn needs keys in
// between.
Quaternion SampleRotation(const std::vector<Vector4>& keys, float time) {
  const Vector4 *a, *b;
  float t;
  Bracket(keys, time, a, b, t);
  return Quaternion::Slerp(Quaternion::Euler(Value(*a)), Quaternion::Euler(Value(*b)), t);
}

std::string CheckKeys(const std::vector<Vector4>& keys, const std::string& where) {
  for (size_t k = 0; k < keys.size(); ++k) {
    const Vector4& key = keys[k];
    if (!std::isfinite(key.x) || !std::isfinite(key.y) || !std::isfinite(key.z) ||
        !std::isfinite(key.w))
      return where + " key " + std::to_string(k) + " is not a finite number";
    // Equal times pass: two keys at one time make a sudden step.
    if (k > 0 && key.x < keys[k - 1].x)
      return where + " key " + std::to_string(k) + " comes before the key ahead of it";
  }
  return "";
}

std::shared_ptr<Asset> LoadClip(const std::string& bytes, const std::string& path, ResourceStore&) {
  auto clip = std::make_shared<AnimationClip>();
  FieldList fields;
  clip->Reflect(fields);
  json_fields::Json json = json_fields::Json::parse(bytes);  // the store has parsed it once
  // Reflect lists no "type" field, and a field it does not list is an error, so this one has to go
  // first.
  json.erase("type");
  json_fields::Resolver resolver;
  auto refuse = [](const std::string&) -> std::shared_ptr<Asset> {
    throw json_fields::FieldError("", "clips hold no references");
  };
  resolver.asset = refuse;
  try {
    json_fields::ReadFields(json, fields, resolver, false);
  } catch (const json_fields::FieldError& e) {
    throw AssetError(path + ": AnimationClip field '" + e.where.substr(1) + "': " + e.what());
  }
  std::string problem = clip->Validate();
  if (!problem.empty()) throw AssetError(path + ": AnimationClip " + problem);
  return clip;
}

}  // namespace

std::string AnimationClip::Validate() const {
  if (!std::isfinite(length) || length < 0) return "length must be a finite number of at least 0";
  for (size_t i = 0; i < tracks.size(); ++i) {
    const BoneTrack& track = tracks[i];
    std::string where = "track " + std::to_string(i) + " ('" + track.bone + "')";
    if (track.bone.empty()) return where + " names no bone";
    for (const auto& [keys, kind] :
         {std::pair{&track.positions, " position"}, std::pair{&track.rotations, " rotation"},
          std::pair{&track.scales, " scale"}}) {
      std::string problem = CheckKeys(*keys, where + kind);
      if (!problem.empty()) return problem;
    }
  }
  return "";
}

float AnimationClip::WrapTime(float time) const {
  // A clip of length 0 is valid; this keeps it away from fmod by zero.
  if (!(length > 0)) return 0;
  if (!loop) return std::fmin(std::fmax(time, 0.0f), length);
  // fmod keeps the sign of the time: with length 2, 2.5 gives 0.5, but -0.5 stays -0.5 and needs
  // the length added to become 1.5.
  float wrapped = std::fmod(time, length);
  return wrapped < 0 ? wrapped + length : wrapped;
}

BonePose AnimationClip::Sample(const BoneTrack& track, float time) const {
  BonePose pose;
  float t = WrapTime(time);
  // The samplers need at least one key, so the test that sets each flag also guards the call.
  if ((pose.hasPosition = !track.positions.empty()))
    pose.position = SampleVector(track.positions, t);
  if ((pose.hasRotation = !track.rotations.empty()))
    pose.rotation = SampleRotation(track.rotations, t);
  if ((pose.hasScale = !track.scales.empty())) pose.scale = SampleVector(track.scales, t);
  return pose;
}

void RegisterAnimationClipLoader(ComponentRegistry& registry) {
  registry.RegisterJsonLoader("AnimationClip", LoadClip);
}

}  // namespace lump
