#include "platform/core/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/field.h"

namespace lump {
namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) {
  return a.time < b.time;
}

float EvaluateSegment(const Keyframe& k0, const Keyframe& k1, float t) {
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  float dt = k1.time - k0.time;
  float s = (t - k0.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  // A NaN time has no place on the curve and would break the sort's ordering.
  std::erase_if(_keys, [](const Keyframe& k) { return std::isnan(k.time); });
  std::stable_sort(_keys.begin(), _keys.end(), EarlierThan);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe{t0, v0, 0, 0}});
  float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({Keyframe{t0, v0, 0, slope}, Keyframe{t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe{t0, v0, 0, 0}});
  return AnimationCurve({Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}});
}

float AnimationCurve::Evaluate(float t) const {
  if (_keys.empty()) return 0.0f;
  // Written so that NaN lands here too: it must never reach the search below.
  if (!(t > _keys.front().time)) return _keys.front().value;
  if (t >= _keys.back().time) return _keys.back().value;
  // First key after t; the one before it starts the segment holding t.
  auto next = std::upper_bound(_keys.begin(), _keys.end(), t,
                               [](float time, const Keyframe& k) { return time < k.time; });
  return EvaluateSegment(*(next - 1), *next, t);
}

int AnimationCurve::AddKey(Keyframe key) {
  if (std::isnan(key.time)) return -1;
  auto at = std::lower_bound(_keys.begin(), _keys.end(), key, EarlierThan);
  if (at != _keys.end() && at->time == key.time) return -1;
  auto index = at - _keys.begin();  // before the insert, which may reallocate
  _keys.insert(at, key);
  return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= Length()) return;
  _keys.erase(_keys.begin() + index);
}

void AssignCurveField(void* to, const void* from) {
  *static_cast<AnimationCurve*>(to) = *static_cast<const AnimationCurve*>(from);
}

}  // namespace lump
