/*
 * Tracks the player's ground position from one fixed step to the next and throws a splash when it
 * moves fast enough over the water. FixedUpdate decides when, using the position, inside flag and
 * splash time kept from earlier steps, and Splash creates the drops and plays the sound.
 */
#include "game/water_splash.h"

#include <cmath>

#include "audio/sound_cues.h"
#include "foundation/find_tagged.h"
#include "foundation/scene_tags.h"
#include "platform/core/world.h"
#include "player/player.h"

namespace lump {

void WaterSplash::FixedUpdate() {
  const Player* player = FindTagged<Player>(world(), SceneTags::kPlayer);
  if (!player || !_water || player->IsFailed()) return;
  const Vector3 at = player->WorldPosition();
  const Bounds area = _water->Bounds();
  const bool inside = std::abs(at.x - area.center.x) <= area.extents.x &&
                      std::abs(at.z - area.center.z) <= area.extents.z;
  const float dt = world().Time().FixedDeltaTime();
  const float speed = Vector3{at.x - _lastAt.x, 0, at.z - _lastAt.z}.Magnitude() / dt;
  // Updated outside the water as well, so the speed on rolling in covers one step and not the
  // whole way since the last visit.
  _lastAt = at;
  const double now = world().Time().FixedTime();
  const bool rollingIn = inside && !_wasInside;
  _wasInside = inside;
  // Rolling in skips the interval but not the speed check. With the default 0.35 s, a splash at
  // 2.0 s holds the next one back until 2.35 s unless the lump leaves and rolls in again.
  if (!inside || speed < _minimumSpeed || (!rollingIn && now - _lastSplashTime < _interval)) return;
  _lastSplashTime = now;
  Splash({at.x, transform().Position().y + _surfaceHeight, at.z}, player->CurrentScale().x / 3);
}

void WaterSplash::Splash(Vector3 at, float size) {
  if (_splashPrefab) {
    // Beside the pond, not under it: a pond stretched to a long basin would squash the drops.
    SplashDrops& splash = world().Instantiate(*_splashPrefab, transform().Parent());
    splash.transform().SetPosition(at);
    splash.transform().SetLocalScale({size, size, size});
  }
  if (SoundCues* sound = world().FindObjectOfType<SoundCues>()) sound->Splash();
}

}  // namespace lump
