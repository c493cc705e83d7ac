/*
 * Shows a result image and scales it over game time. Init hides it and clears the start time,
 * BeginAnimation shows it and notes the current time, and Update turns the time since then into a
 * scale.
 */
#include "game_flow/level_result_ui_animation.h"

#include <algorithm>
#include <cmath>

#include "foundation/math_utilities.h"
#include "platform/core/world.h"

namespace lump {

void LevelResultUIAnimation::Init() {
  SetShown(false);
  // An infinite start makes the elapsed time minus infinity, so IsPlayingAnim is false and ScaleAt
  // takes its resting branch.
  startTime = std::numeric_limits<double>::infinity();
}

void LevelResultUIAnimation::BeginAnimation() {
  SetShown(true);
  startTime = world().Time().GameTime();
}

bool LevelResultUIAnimation::IsPlayingAnim() const {
  return world().Time().GameTime() - startTime > 0;
}

float LevelResultUIAnimation::ScaleAt(double t) const {
  // Before the start (t is minus infinity) the curve rests at 0.
  const float time = std::isfinite(t) ? static_cast<float>(t) : -1e30f;
  const float rate = std::clamp(MathUtilities::TableCurve(time, scaleInEdgeIn, scaleInEdgeOut,
                                                          scaleOutEdgeIn, scaleOutEdgeOut),
                                0.0f, 1.0f);
  // Fast at first, then slowing: a rate of 0.5 becomes 0.75, which gives scale 1.75 between base 1
  // and target 2.
  const float eased = std::clamp(rate * (2 - rate), 0.0f, 1.0f);
  return baseScale + (targetScale - baseScale) * eased;
}

void LevelResultUIAnimation::Update() {
  if (!levelCompleteImg) return;
  const float scale = ScaleAt(world().Time().GameTime() - startTime);
  levelCompleteImg->transform().SetLocalScale({scale, scale, 1});
}

void LevelResultUIAnimation::SetShown(bool shown) {
  if (levelCompleteImg) levelCompleteImg->gameObject().SetActive(shown);
}

}  // namespace lump
