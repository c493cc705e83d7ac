#pragma once
// A ball-and-socket joint with limits, as ragdolls join their bones: it
// holds its own object's Rigidbody to `connectedBody` (or, without one, to
// its place in the world) at `anchor`, lets the child twist about `axis` by
// up to `twistLimit` degrees either way and swing away from it by up to
// `swingLimit` degrees. The limits are measured from the pose the two
// bodies had when the joint was first enabled (the bind pose of a ragdoll
// made from its template). The joint acts while at least one of its bodies
// is dynamic; between kinematic bodies it waits. When its connected body
// is destroyed the joint lets go.

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"

namespace lump {

namespace bullet {
class Joints;
struct JointProxy;
}  // namespace bullet

class CharacterJoint final : public Component {
  LUMP_COMPONENT(CharacterJoint)

 public:
  Rigidbody* ConnectedBody() const { return _connectedBody.Get(); }
  Vector3 Anchor() const { return _anchor; }
  Vector3 Axis() const { return _axis; }
  float SwingLimit() const { return _swingLimit; }
  float TwistLimit() const { return _twistLimit; }
  // Whether the joint holds its bodies in the simulation now.
  bool IsActing() const;
  // Changing the joint takes its rest from the pose the bodies have now.
  void SetConnectedBody(Rigidbody* body);
  void SetAnchor(Vector3 anchor);
  void SetAxis(Vector3 axis);
  void SetLimits(float swingDegrees, float twistDegrees);

  void Reflect(FieldVisitor& v) override {
    v("connectedBody", _connectedBody);
    v("anchor", _anchor);
    v("axis", _axis);
    v("swingLimit", _swingLimit);
    v("twistLimit", _twistLimit);
  }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class bullet::Joints;
  // The joint's frame (x along the twist axis) in its own and in the
  // connected body's transform space (the world's without one).
  struct Rest {
    Vector3 position;
    Quaternion rotation;
  };
  void TakeRest();
  void Changed();

  Ref<Rigidbody> _connectedBody;
  Vector3 _anchor;
  Vector3 _axis{0, 1, 0};
  float _swingLimit = 40;
  float _twistLimit = 20;
  bool _hasRest = false;
  bool _hadConnectedBody = false;  // set when the rest was taken
  Rest _ownRest, _connectedRest;
  bullet::JointProxy* _proxy = nullptr;
};

}  // namespace lump
