#pragma once
// Placeholder until the editor curve lands.
#include <vector>
namespace lump {
struct Keyframe {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
};
class AnimationCurve {
 public:
  const std::vector<Keyframe>& Keys() const { return _keys; }
  void AddKey(Keyframe k) { _keys.push_back(k); }
  float Evaluate(float) const { return _keys.empty() ? 0.0f : _keys[0].value; }

 private:
  std::vector<Keyframe> _keys;
};
}  // namespace lump
