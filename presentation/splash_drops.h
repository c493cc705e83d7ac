#pragma once
// A splash: its child drops fly out and up from where it was made, fall
// back, shrink away, and the splash destroys itself after its duration.

#include <vector>

#include "platform/core/behaviour.h"

namespace lump {

class SplashDrops final : public Behaviour {
  LUMP_COMPONENT(SplashDrops)

 public:
  void Reflect(FieldVisitor& v) override {
    v("_duration", _duration);
    v("_speedOut", _speedOut);
    v("_speedUp", _speedUp);
    v("_gravity", _gravity);
  }
  void Start() override;
  void FixedUpdate() override;

 private:
  struct Drop {
    Transform* transform;  // a child: lives as long as this splash
    Vector3 velocity;
    Vector3 scale;
  };

  float _duration = 0.7f;  // seconds
  float _speedOut = 3;     // metres per second, sideways, at most
  float _speedUp = 5;      // metres per second, upwards, at most
  float _gravity = 14;     // a splash falls faster than life: it reads as quick
  double _startTime = 0;
  std::vector<Drop> _drops;
};

}  // namespace lump
