#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space { Self, World };

// Placement of a GameObject: local position / rotation / scale relative to the parent,
// and the ordered list of children.
class Transform final : public Component {
  TILTRUN_COMPONENT(Transform)
 public:
  Transform() = default;
  Transform(const Transform& other);

  Transform* parent() const { return m_parent; }
  // worldPositionStays keeps the world placement; otherwise the local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(m_children.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return m_children; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform* ancestor) const;
  // Finds a descendant by a "a/b/c" path of names.
  Transform* Find(const std::string& path) const;

  Vec3 localPosition() const { return m_localPosition; }
  void setLocalPosition(const Vec3& p);
  Quat localRotation() const { return m_localRotation; }
  void setLocalRotation(const Quat& q);
  Vec3 localScale() const { return m_localScale; }
  void setLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return QuatToEuler(m_localRotation); }
  void setLocalEulerAngles(const Vec3& e) { setLocalRotation(EulerToQuat(e)); }

  Vec3 position() const;
  void setPosition(const Vec3& p);
  Quat rotation() const;
  void setRotation(const Quat& q);
  Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  void setEulerAngles(const Vec3& e) { setRotation(EulerToQuat(e)); }
  Vec3 lossyScale() const;
  // The local scale that shows `worldScale` under `parent` (per axis, as lossy as
  // lossyScale; a zero parent axis gives 0). SetParent and Instantiate keeping the world
  // pose use it.
  static Vec3 LocalScaleUnder(const Transform* parent, const Vec3& worldScale);
  void SetPositionAndRotation(const Vec3& p, const Quat& q);

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;

  Vec3 forward() const { return rotation() * Vectors::forward; }
  Vec3 up() const { return rotation() * Vectors::up; }
  Vec3 right() const { return rotation() * Vectors::right; }

  void Translate(const Vec3& delta, Space relativeTo = Space::Self);
  void Rotate(const Vec3& eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(const Vec3& axis, float degrees, Space relativeTo = Space::Self);
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void LookAt(const Vec3& worldPosition, const Vec3& worldUp = Vectors::up);

  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
  Vec3 TransformVector(const Vec3& v) const;

  // Set on every change of this transform or an ancestor; whoever mirrors transforms
  // (physics, renderers) clears it.
  bool hasChanged = true;
  // Bumped on every change of this transform or an ancestor.
  uint64_t version() const { return m_version; }

 protected:
  bool wantsFrameCalls() const override { return false; }

 private:
  friend class GameObject;
  friend class Runtime;
  void MarkDirty();
  void DetachFromParent();
  void AttachTo(Transform* parent, int index);
  Vec3 m_localPosition{0.f};
  Quat m_localRotation{1.f, 0.f, 0.f, 0.f};
  Vec3 m_localScale{1.f};
  Transform* m_parent = nullptr;
  std::vector<Transform*> m_children;
  mutable Mat4 m_world{1.f};
  mutable bool m_worldDirty = true;
  uint64_t m_version = 1;
};

}  // namespace engine

#define TILTRUN_TRANSFORM_COMPLETE
#include "engine/core/GameObject.h"
#include "engine/core/GameObjectImpl.h"
