/*
 * Keeps an object's local position, rotation and scale, and derives its world values through the
 * chain of parents. The world matrix is cached: a change marks the whole subtree dirty, and the
 * next read rebuilds what it needs. World-space setters convert into the parent's space and end in
 * the local setters. An object without a parent is listed in its scene's root list instead of a
 * child list, so sibling and parent changes work on whichever list applies.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

// Only the local values are copied. Parent and children are left out, since the children still
// point at the original; placing the copy in a hierarchy is a separate step.
Transform::Transform(const Transform& other)
    : Component(other),
      m_localPosition(other.m_localPosition),
      m_localRotation(other.m_localRotation),
      m_localScale(other.m_localScale) {}

// Doesn't stop at a child that is already dirty, because its m_version and hasChanged must record
// this change too.
void Transform::MarkDirty() {
  m_worldDirty = true;
  hasChanged = true;
  ++m_version;
  for (Transform* c : m_children) c->MarkDirty();
}

void Transform::setLocalPosition(const Vec3& p) {
  // One NaN here would spread into the world matrix of each descendant, so the old value stays.
  if (!IsFinite(p)) {
    Log::Error("Ignored a non-finite position", this);
    return;
  }
  m_localPosition = p;
  MarkDirty();
}
void Transform::setLocalRotation(const Quat& q) {
  if (!IsFinite(q)) {
    Log::Error("Ignored a non-finite rotation", this);
    return;
  }
  // Kept at unit length, so rounding doesn't build up over repeated Rotate calls.
  m_localRotation = glm::normalize(q);
  MarkDirty();
}
void Transform::setLocalScale(const Vec3& s) {
  if (!IsFinite(s)) {
    Log::Error("Ignored a non-finite scale", this);
    return;
  }
  m_localScale = s;
  MarkDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
  if (m_worldDirty) {
    // Applied right to left: scale, rotation, translation. With position (1,0,0), scale 2 and no
    // rotation, the local point (1,0,0) lands at (3,0,0). The parent's call refreshes any dirty
    // ancestors first.
    Mat4 local = glm::translate(Mat4(1.f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                 glm::scale(Mat4(1.f), m_localScale);
    m_world = m_parent ? m_parent->localToWorldMatrix() * local : local;
    m_worldDirty = false;
  }
  return m_world;
}
Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }
void Transform::setPosition(const Vec3& p) {
  // Under an unrotated, unscaled parent at (5,0,0), the world position (7,0,0) is stored as
  // (2,0,0).
  setLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p);
}
Quat Transform::rotation() const { return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation; }
void Transform::setRotation(const Quat& q) {
  setLocalRotation(m_parent ? glm::inverse(m_parent->rotation()) * q : q);
}
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  setPosition(p);
  setRotation(q);
}
// Multiplies axis by axis, so it is exact only while no rotated child sits under a non-uniform
// scale; the matrix then holds a shear that three numbers can't express.
Vec3 Transform::lossyScale() const { return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale; }

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1.f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1.f)); }
// The 0 in w leaves the translation out, unlike the 1 used for points.
Vec3 Transform::TransformVector(const Vec3& v) const { return Vec3(localToWorldMatrix() * Vec4(v, 0.f)); }

void Transform::Translate(const Vec3& d, Space relativeTo) {
  if (relativeTo == Space::World)
    setPosition(position() + d);
  else
    setPosition(position() + TransformDirection(d));
}
void Transform::Rotate(const Vec3& e, Space relativeTo) {
  const Quat q = EulerToQuat(e);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (relativeTo == Space::Self)
    setLocalRotation(m_localRotation * q);
  else
    setRotation(q * rotation());
}
void Transform::Rotate(const Vec3& axis, float degrees, Space relativeTo) {
  const Quat q = AngleAxis(degrees, axis);
  if (relativeTo == Space::Self)
    setLocalRotation(m_localRotation * q);
  else
    setRotation(q * rotation());
}
void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  const Quat q = AngleAxis(degrees, axis);
  // Turns the offset from the point, then the object by the same angle. Half a turn about the Y
  // axis through (1,0,0) takes (3,0,0) to (-1,0,0).
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}
void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
  const Vec3 d = target - position();
  // A target at the object's own position gives no direction, so the rotation stays.
  if (glm::length(d) > 1e-6f) setRotation(LookRotation(d, worldUp));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->m_parent) t = t->m_parent;
  return t;
}
Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return m_children[static_cast<size_t>(index)];
}
// An object counts as its own child here; SetParent relies on that to refuse an object as its own
// parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->m_parent)
    if (t == ancestor) return true;
  return false;
}
// Walks one level per part, so "Arm/Hand" needs Hand directly under Arm. The first child with a
// matching name is taken without backtracking: a second Arm isn't tried if the first has no Hand.
Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    Transform* next = nullptr;
    for (Transform* c : cur->m_children)
      if (c->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string::npos) return const_cast<Transform*>(cur);
    start = slash + 1;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  const auto& list = m_parent ? m_parent->m_children : Runtime::Get().RootTransforms(gameObject()->scene());
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}
void Transform::SetSiblingIndex(int index) {
  auto& list = m_parent ? m_parent->m_children : Runtime::Get().RootTransforms(gameObject()->scene());
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // Clamped after the erase, so the index is the place in the final list: moving A to 1 in A, B, C
  // gives B, A, C, and any larger index than 2 puts it last.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
  if (m_parent) m_parent->gameObject()->NotifyChildrenChanged();
}
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Leaves m_parent as it was, so AttachTo must follow. A root is looked up in the list of its
// current scene, so this has to run before the object changes scene.
void Transform::DetachFromParent() {
  auto& list = m_parent ? m_parent->m_children : Runtime::Get().RootTransforms(gameObject()->scene());
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}
void Transform::AttachTo(Transform* parent, int index) {
  m_parent = parent;
  auto& list = parent ? parent->m_children : Runtime::Get().RootTransforms(gameObject()->scene());
  if (index < 0 || index > static_cast<int>(list.size()))
    list.push_back(this);
  else
    list.insert(list.begin() + index, this);
}

Vec3 Transform::LocalScaleUnder(const Transform* parent, const Vec3& worldScale) {
  if (!parent) return worldScale;
  const Vec3 ps = parent->lossyScale();
  // A parent scale of 0 can't be undone, so that axis becomes 0 instead of infinite. A world scale
  // of 6 under a parent's 2 gives 3.
  return Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0, ps.z != 0 ? worldScale.z / ps.z : 0);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == m_parent) return;
  // A cycle would leave root() looping and MarkDirty recursing without end.
  if (parent && parent->IsChildOf(this)) {
    Log::Error("Cannot make an object a child of its own descendant", this);
    return;
  }
  // Read while the old parent is still in place, as all three are computed through it.
  const Vec3 wp = position();
  const Quat wr = rotation();
  const Vec3 ws = lossyScale();
  Transform* oldParent = m_parent;
  DetachFromParent();
  // Moved while in neither list: detaching needed the old scene. Without a new parent the object
  // stays in its scene and joins the roots there.
  if (parent && parent->gameObject()->scene() != gameObject()->scene())
    gameObject()->MoveToScene(parent->gameObject()->scene());
  AttachTo(parent, -1);
  if (worldPositionStays) {
    // Fields are set directly so that the one MarkDirty below covers all three. When
    // worldPositionStays is false the local values are kept, and the object moves with its new
    // parent's space.
    m_localPosition = parent ? parent->InverseTransformPoint(wp) : wp;
    m_localRotation = parent ? glm::normalize(glm::inverse(parent->rotation()) * wr) : wr;
    m_localScale = LocalScaleUnder(parent, ws);
  }
  MarkDirty();
  // Notified only once links, lists and local values are final, so handlers see the finished
  // hierarchy.
  if (oldParent) oldParent->gameObject()->NotifyChildrenChanged();
  if (parent) parent->gameObject()->NotifyChildrenChanged();
  gameObject()->NotifyParentChanged();
  gameObject()->RefreshActivation();
}

}  // namespace engine
