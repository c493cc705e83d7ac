#pragma once
// Keyframed float curves as authored in an editor: cubic Hermite segments
// between neighbouring keys, held flat outside the keys.

#include <vector>

namespace lump {

struct Keyframe {
  float time = 0;
  float value = 0;
  // Slopes (value per second) arriving at and leaving the key. An infinite
  // slope on either side of a segment makes it a step that holds the left value.
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are sorted by time (keys at equal times keep their
  // order). Keys with a NaN time are dropped.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Straight line from (t0, v0) to (t1, v1); one key when t0 == t1.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends: slow start, slow finish; one key when t0 == t1.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float v) { return Linear(t0, v, t1, v); }

  // 0 for an empty curve; the first / last value before / after the keys
  // (and the first value for NaN).
  float Evaluate(float t) const;

  const std::vector<Keyframe>& Keys() const { return _keys; }
  // Number of keys.
  int Length() const { return static_cast<int>(_keys.size()); }
  // Inserts in time order and returns the new key's index, or -1 (and adds
  // nothing) when a key already sits at that time or the time is NaN.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
  // Ignores an index out of range.
  void RemoveKey(int index);

 private:
  std::vector<Keyframe> _keys;
};

}  // namespace lump
