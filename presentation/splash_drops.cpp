/*
 * Gives each child drop a launch velocity at start, then moves and shrinks the drops every fixed
 * step until the whole object is destroyed.
 */
#include "presentation/splash_drops.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/world.h"

namespace lump {

// Each drop leaves at its own angle round the circle, with a little randomness in its speed.
void SplashDrops::Start() {
  _startTime = world().Time().FixedTime();
  const int count = transform().ChildCount();
  Random& random = world().Random();
  for (int i = 0; i < count; ++i) {
    Transform& drop = transform().GetChild(i);
    // The random part is at most half a slot, so drops keep their order round the circle: four
    // drops sit 90 degrees apart, each shifted by up to 45.
    const float angle = 2 * Mathf::PI * (i + random.Range(0.0f, 0.5f)) / count;
    const float out = _speedOut * random.Range(0.5f, 1.0f);
    _drops.push_back(
        {&drop,
         {std::cos(angle) * out, _speedUp * random.Range(0.6f, 1.0f), std::sin(angle) * out},
         drop.LocalScale()});
  }
}

void SplashDrops::FixedUpdate() {
  const float dt = world().Time().FixedDeltaTime();
  const float t = static_cast<float>((world().Time().FixedTime() - _startTime) / _duration);
  for (Drop& drop : _drops) {
    drop.velocity.y -= _gravity * dt;
    drop.transform->SetPosition(drop.transform->Position() + drop.velocity * dt);
    // The last step can pass the duration, and the clamp keeps the scale from turning negative.
    drop.transform->SetLocalScale(drop.scale * std::max(0.0f, 1 - t));
  }
  if (t >= 1) world().Destroy(gameObject());
}

}  // namespace lump
