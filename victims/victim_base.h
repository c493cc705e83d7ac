#pragma once
// What every victim shares: its type, the catch test against the lump's
// core, the grow-in after spawning, the delayed kill, and the freeze that
// turns a caught victim into a passenger of the core.

#include <limits>
#include <optional>

#include "foundation/timer.h"
#include "platform/core/animation_curve.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "victims/player_base.h"
#include "victims/victim_type.h"

namespace lump {

class VictimBase : public Behaviour {
 public:
  static const char* TypeName() { return "VictimBase"; }

  void Reflect(FieldVisitor& v) override;

  bool WillKill() const { return _willKillStartTime > 0; }
  bool IsCaught() const { return _isCaught; }
  int32_t IncomeWeightMultiplier() const { return _incomeWeightMultiplier; }
  lump::VictimType VictimType() const { return _victimType; }
  bool CanKill() const { return _canKill; }
  void SetCanKill(bool canKill) { _canKill = canKill; }

  // True when forced, or when `targetBounds` is strictly taller than this victim's collider.
  bool CanCatch(const Bounds& targetBounds) const;
  virtual Vector3 WorldPosition() const { return Vector3::Zero(); }
  // Hides the victim now and destroys it within a random delay; unforced kills
  // are ignored while `_canKill` is cleared, and a second kill always is.
  void Kill(bool force);
  virtual void Freeze() {}

 protected:
  virtual void OnWillKill() {}
  void ManualAwake(lump::VictimType victimType);
  void BaseFixedUpdate();
  void KillSelf();

  Rigidbody* Body() const { return _rigidbody.Get(); }
  Collider* OwnCollider() const { return _collider.Get(); }
  PlayerBase* Player() const { return _player.Get(); }
  void MarkCaught() { _isCaught = true; }

 private:
  int32_t _incomeWeightMultiplier = 1;
  bool _forceCanCatch = false;
  Ref<Rigidbody> _rigidbody;
  Ref<Collider> _collider;
  float _killRandomIntervalMax = 4;
  AnimationCurve _spawnScaleAnimationCurve;
  std::optional<Timer> _spawnScaleTimer;
  float _initialScale = 1;
  double _willKillStartTime = -std::numeric_limits<double>::infinity();
  float _willKillInterval = 1;
  bool _isCaught = false;
  lump::VictimType _victimType = lump::VictimType::None;
  Ref<PlayerBase> _player;
  bool _canKill = true;
};

}  // namespace lump
