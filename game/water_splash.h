#pragma once
// The pond reads as water: the lump rolling over it throws splashes (one as
// it rolls in, then one every interval while it keeps moving), each with a
// splash sound (counted on the "sound" status line).

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"
#include "presentation/splash_drops.h"

namespace lump {

class WaterSplash final : public Behaviour {
  LUMP_COMPONENT(WaterSplash)

 public:
  void Reflect(FieldVisitor& v) override {
    v("_water", _water);
    v("_splashPrefab", _splashPrefab);
    v("_interval", _interval);
    v("_minimumSpeed", _minimumSpeed);
    v("_surfaceHeight", _surfaceHeight);
  }
  void FixedUpdate() override;

 private:
  void Splash(Vector3 at, float size);

  Ref<Collider> _water;  // the pond's area
  Ref<SplashDrops> _splashPrefab;
  float _interval = 0.35f;      // seconds between splashes while the lump rolls on
  float _minimumSpeed = 1.5f;   // metres per second: a lump standing still makes none
  float _surfaceHeight = 0.1f;  // above the pond's object, where the drops start
  bool _wasInside = false;
  double _lastSplashTime = -1e9;
  Vector3 _lastAt;
};

}  // namespace lump
