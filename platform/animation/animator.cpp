/*
 * Advances the clip time, poses the bones and bends limbs towards their IK goals. Evaluate sets
 * the order: undo the last solve, sample the clip, let OnAnimatorIK listeners set goals, then
 * solve. Bind finds each track's bone once per clip and notes its rest placement, which Sample
 * restores before it applies keys.
 */
#include "platform/animation/animator.h"

#include "platform/animation/skeleton.h"
#include "platform/animation/two_bone_ik.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace lump {

void Animator::Awake() {
  if (_clips.empty() || _current) return;
  // If the default name is unknown, Play logs it and the first clip is used.
  if (_defaultClip.empty() || !Play(_defaultClip)) _current = _clips.front();
}

void Animator::SetClips(std::vector<std::shared_ptr<AnimationClip>> clips) {
  _clips = std::move(clips);
  _current.reset();
  // Clips are told apart by address, and a new clip may get the address of a freed one, so the
  // binding must be dropped here. The rest poses stay, as the bones are the same.
  _bound = nullptr;
  _time = 0;
  if (!_clips.empty()) _current = _clips.front();
}

bool Animator::Play(const std::string& state, int, float normalizedTime) {
  for (const auto& clip : _clips) {
    if (clip && clip->name == state) {
      _current = clip;
      _time = normalizedTime * clip->length;
      return true;
    }
  }
  world().Log().Error("[Animator] no clip named '" + state + "' on " + gameObject().Name());
  return false;
}

float Animator::NormalizedTime() const {
  return _current && _current->length > 0 ? _time / _current->length : 0;
}

void Animator::Update() {
  // The time is not wrapped here but when the clip is sampled, so NormalizedTime can pass 1.
  _time += world().Time().DeltaTime() * _speed;
  Evaluate();
}

void Animator::Evaluate() {
  // Must come before Sample: Bind may record rest poses there, and a limb still bent by IK would
  // be stored as its rest.
  UndoGoals();
  if (_current) Sample(*_current, _time);
  OnAnimatorIK.Raise(0);
  SolveGoals();
}

void Animator::Bind(const AnimationClip& clip) {
  _trackBones.clear();
  for (const BoneTrack& track : clip.tracks) {
    Transform* bone = FindBone(transform(), track.bone);
    // Missing bones are added as null too, so that index i here matches track i of the clip.
    _trackBones.emplace_back(bone);
    if (!bone) continue;
    bool known = false;
    // Only the first sighting counts; later the bone may hold a clip's pose.
    for (const Rest& r : _rest) known = known || r.bone.Get() == bone;
    if (!known)
      _rest.push_back({bone, bone->LocalPosition(), bone->LocalScale(), bone->LocalRotation()});
  }
  _bound = &clip;
}

void Animator::Sample(const AnimationClip& clip, float time) {
  if (_bound != &clip) Bind(clip);
  for (const Rest& r : _rest) {
    if (Transform* bone = r.bone.Get()) {
      bone->SetLocalPosition(r.position);
      bone->SetLocalRotation(r.rotation);
      bone->SetLocalScale(r.scale);
    }
  }
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    Transform* bone = _trackBones[i].Get();
    if (!bone) continue;
    BonePose pose = clip.Sample(clip.tracks[i], time);
    if (pose.hasPosition) bone->SetLocalPosition(pose.position);
    if (pose.hasRotation) bone->SetLocalRotation(pose.rotation);
    if (pose.hasScale) bone->SetLocalScale(pose.scale);
  }
}

void Animator::UndoGoals() {
  for (size_t g = 0; g < kGoalCount; ++g) {
    Goal& goal = _goals[g];
    Transform* end = _goalBones[g].Get();
    if (!goal.solved || !end || !end->Parent() || !end->Parent()->Parent()) continue;
    goal.solved = false;
    end->Parent()->Parent()->SetLocalRotation(goal.before[0]);
    end->Parent()->SetLocalRotation(goal.before[1]);
    end->SetLocalRotation(goal.before[2]);
  }
}

void Animator::SolveGoals() {
  for (size_t g = 0; g < kGoalCount; ++g) {
    Transform* end = _goalBones[g].Get();
    Transform* middle = end ? end->Parent() : nullptr;
    Transform* upper = middle ? middle->Parent() : nullptr;
    if (!upper) continue;
    Goal& goal = _goals[g];
    if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) continue;
    goal.solved = true;
    goal.before[0] = upper->LocalRotation();
    goal.before[1] = middle->LocalRotation();
    goal.before[2] = end->LocalRotation();
    if (goal.positionWeight > 0)
      SolveTwoBoneIK(*upper, *middle, *end, goal.position, goal.positionWeight);
    // Comes after the position solve, which turns the bones above and so would carry the end's
    // world rotation along with them.
    if (goal.rotationWeight > 0)
      end->SetRotation(
          Quaternion::Slerp(end->Rotation(), goal.rotation, Mathf::Clamp01(goal.rotationWeight)));
  }
}

}  // namespace lump
