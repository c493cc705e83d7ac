/*
 * Keeps a tree of local poses and derives world poses from them lazily. Setters write only local
 * values, converting from world space through the parent's inverse where needed, and then mark the
 * subtree dirty; getters rebuild the cached matrix, rotation and scale by recursing up to the
 * nearest clean ancestor. Parent pointers and child lists describe the same links from both ends,
 * so they must change together, as in SetParent and Detach.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <iterator>

#include "platform/core/game_object.h"

namespace lump {

namespace {
// Process-wide, monotonic: a stamp never repeats, so a mirror that saw one
// value always notices the next change.
uint64_t g_lastChangeStamp = 1;
}  // namespace

// Goes on through children that are already dirty. Stopping there would save time, but a mirror
// that has seen their current stamp without anyone reading the matrix would then miss this change.
void Transform::MarkDirty() {
  _dirty = _inverseDirty = true;
  _changeStamp = ++g_lastChangeStamp;
  for (Transform* c : _children) c->MarkDirty();
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
  if (_dirty) {
    Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    if (_parent) {
      _localToWorld = _parent->LocalToWorldMatrix() * local;
      // Rotation is multiplied separately, not taken from the matrix, where uneven scales can add
      // shear; normalising stops rounding errors from building up down the hierarchy.
      _worldRotation = (_parent->Rotation() * _localRotation).Normalized();
      _lossyScale = Vector3::Scale(_parent->LossyScale(), _localScale);
    } else {
      _localToWorld = local;
      _worldRotation = _localRotation;
      _lossyScale = _localScale;
    }
    _dirty = false;
  }
  return _localToWorld;
}

const Matrix4x4& Transform::WorldToLocalMatrix() const {
  // Must come first: the inverse is built from the up-to-date world matrix. Its own flag means
  // that only transforms asked for an inverse pay for one.
  const Matrix4x4& toWorld = LocalToWorldMatrix();
  if (_inverseDirty) {
    _worldToLocal = toWorld.Inverse();
    _inverseDirty = false;
  }
  return _worldToLocal;
}

Vector3 Transform::Position() const {
  if (!_parent) return _localPosition;
  const Matrix4x4& m = LocalToWorldMatrix();
  return {m.m[12], m.m[13], m.m[14]};
}

Quaternion Transform::Rotation() const {
  if (!_parent) return _localRotation;
  // Called for its side effect: it refreshes _worldRotation along with the matrix.
  LocalToWorldMatrix();
  return _worldRotation;
}

Vector3 Transform::LossyScale() const {
  if (!_parent) return _localScale;
  LocalToWorldMatrix();
  return _lossyScale;
}

void Transform::SetLocalPosition(Vector3 p) {
  _localPosition = p;
  MarkDirty();
}

void Transform::SetLocalRotation(Quaternion r) {
  _localRotation = r.Normalized();
  MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
  _localScale = s;
  MarkDirty();
}

void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion r) {
  // World rotation is parent * local, so the parent's inverse goes on the left.
  SetLocalRotation(_parent ? Quaternion::Inverse(_parent->Rotation()) * r : r);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion r) {
  // One pass over the children instead of two: the physics writes every
  // moving body back this way after each step.
  if (_parent) {
    _localPosition = _parent->InverseTransformPoint(p);
    r = Quaternion::Inverse(_parent->Rotation()) * r;
  } else {
    _localPosition = p;
  }
  _localRotation = r.Normalized();
  MarkDirty();
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  Vector3 forward = worldPoint - Position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it was.
  if (forward.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(forward, worldUp));
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return *t;
}

void Transform::Detach() {
  if (!_parent) return;
  // From the back: a parent destroyed with its children frees the last one
  // first, so taking thousands of children out stays linear.
  auto& siblings = _parent->_children;
  // base() of a reverse iterator points one past its element, hence the next(): in [a, b, c],
  // finding c gives an iterator to c and not to the end. The search must succeed, which holds
  // while parent and child links agree.
  siblings.erase(std::next(std::find(siblings.rbegin(), siblings.rend(), this)).base());
  _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  if (parent && (parent == this || parent->IsChildOf(*this))) return;  // would make a cycle
  // The world pose is read before Detach, because without a parent these getters return the local
  // values.
  Vector3 position = Position();
  Quaternion rotation = Rotation();
  Vector3 scale = LossyScale();
  Detach();
  if (parent) {
    parent->_children.push_back(this);
    _parent = parent;
  }
  if (worldPositionStays) {
    Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
    // On an axis where the parent's scale is 0 no local scale can restore the world one, so the
    // world value is kept instead of dividing by zero. Otherwise a world scale of 6 under a parent
    // of 2 becomes 3.
    auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
    _localScale = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                   divide(scale.z, parentScale.z)};
    _localRotation =
        parent ? (Quaternion::Inverse(parent->Rotation()) * rotation).Normalized() : rotation;
    _localPosition = parent ? parent->InverseTransformPoint(position) : position;
  }
  // Needed even when the local values were kept, since the new parent changes the world pose.
  MarkDirty();
  GameObject& go = gameObject();
  go.RefreshActive(parent ? parent->gameObject().ActiveInHierarchy() : true);
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return 0;
  auto& s = _parent->_children;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& s = _parent->_children;
  s.erase(s.begin() + GetSiblingIndex());
  // The index counts positions after the removal: moving a to 2 in [a, b, c] gives [b, c, a], and
  // larger values also end up last.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &ancestor) return true;
  return false;
}

// An empty path returns this transform. The first child with a matching name wins and there is no
// backtracking: with two children named A, "A/B" looks for B only under the first. A trailing
// slash is ignored, as "A/" leaves an empty rest after A.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->_children)
      if (c->gameObject().Name() == part) {
        next = c;
        break;
      }
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

}  // namespace lump
