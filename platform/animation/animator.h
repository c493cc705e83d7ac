#pragma once
// The animation player on a character's root: plays one of its clips at a
// speed on the character's bones (the objects under it named like the
// clip's tracks), and solves IK goals for hands and feet afterwards.
//
// Each frame (Update) the time advances by the frame time times the speed,
// the clip's pose is put on the bones, OnAnimatorIK is raised (where limb
// controllers set goals) and the goals with a weight are solved. A disabled
// animator leaves the bones alone (ragdolls turn it off).

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace lump {

enum class AvatarIKGoal : int32_t { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
inline const EnumInfo::Name kAvatarIKGoalNames[] = {
    {"LeftFoot", 0}, {"RightFoot", 1}, {"LeftHand", 2}, {"RightHand", 3}};
template <>
struct EnumNames<AvatarIKGoal> {
  static constexpr auto& names = kAvatarIKGoalNames;
};

class Animator final : public Behaviour {
  LUMP_COMPONENT(Animator)

 public:
  static constexpr int kGoalCount = 4;

  void Reflect(FieldVisitor& v) override {
    v("clips", _clips);
    v("speed", _speed);
    v("defaultClip", _defaultClip);
    v("leftFoot", _goalBones[0]);
    v("rightFoot", _goalBones[1]);
    v("leftHand", _goalBones[2]);
    v("rightHand", _goalBones[3]);
  }

  void Awake() override;
  void Update() override;

  const std::vector<std::shared_ptr<AnimationClip>>& Clips() const { return _clips; }
  void SetClips(std::vector<std::shared_ptr<AnimationClip>> clips);
  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }

  // Plays the clip called `state` from `normalizedTime` (0 start, 1 end);
  // an unknown name is logged and returns false. Only layer 0 exists.
  bool Play(const std::string& state, int layer = 0, float normalizedTime = 0);
  const AnimationClip* CurrentClip() const { return _current.get(); }
  float Time() const { return _time; }
  float NormalizedTime() const;

  // Puts the current clip's pose at the current time on the bones and
  // solves the IK goals now (Update does this every frame).
  void Evaluate();
  // Puts `clip`'s pose at `time` on the bones, without IK. Bones that an
  // earlier clip moved and this one does not key go back to their rest
  // pose (as they were when a clip first moved them), so nothing of one
  // clip lingers in the next.
  void Sample(const AnimationClip& clip, float time);

  // The hand and foot bones; the two bones above each end are its limb.
  void SetGoalBone(AvatarIKGoal goal, Transform* end) { _goalBones[Index(goal)] = end; }
  void SetIKPosition(AvatarIKGoal goal, Vector3 p) { _goals[Index(goal)].position = p; }
  void SetIKRotation(AvatarIKGoal goal, Quaternion r) { _goals[Index(goal)].rotation = r; }
  void SetIKPositionWeight(AvatarIKGoal goal, float w) { _goals[Index(goal)].positionWeight = w; }
  void SetIKRotationWeight(AvatarIKGoal goal, float w) { _goals[Index(goal)].rotationWeight = w; }
  Vector3 GetIKPosition(AvatarIKGoal goal) const { return _goals[Index(goal)].position; }
  float GetIKPositionWeight(AvatarIKGoal goal) const { return _goals[Index(goal)].positionWeight; }
  float GetIKRotationWeight(AvatarIKGoal goal) const { return _goals[Index(goal)].rotationWeight; }

  // Raised in every evaluation after the pose and before the goals are
  // solved, with the layer (0).
  Event<int> OnAnimatorIK;

 private:
  struct Goal {
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    float positionWeight = 0, rotationWeight = 0;
    // The limb's local rotations before the last solve: the next evaluation
    // starts from them, so solves never pile up on bones no clip keys.
    bool solved = false;
    Quaternion before[3];
  };
  static size_t Index(AvatarIKGoal goal) { return static_cast<size_t>(goal); }
  void Bind(const AnimationClip& clip);
  void SolveGoals();
  void UndoGoals();

  std::vector<std::shared_ptr<AnimationClip>> _clips;
  float _speed = 1;
  std::string _defaultClip;  // "" plays the first clip
  Ref<Transform> _goalBones[kGoalCount];
  Goal _goals[kGoalCount];
  std::shared_ptr<AnimationClip> _current;
  float _time = 0;
  // The bone of each track of the clip last bound; null for tracks whose bone is missing.
  const AnimationClip* _bound = nullptr;
  std::vector<Ref<Transform>> _trackBones;
  struct Rest {
    Ref<Transform> bone;
    Vector3 position, scale;
    Quaternion rotation;
  };
  std::vector<Rest> _rest;
};

}  // namespace lump
