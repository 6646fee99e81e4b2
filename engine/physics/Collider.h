#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/PhysicMaterial.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
struct ColliderBody;

// Base of the collision shapes. A collider belongs to the nearest enabled Rigidbody on
// its object or above it (several colliders make one compound body); with none it is
// static geometry. A trigger collider reports overlaps instead of colliding.
class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider&) = default;
  ~Collider() override;

  bool isTrigger = false;
  PhysicMaterial material;

  // The body this collider moves with, or null for static geometry.
  Rigidbody* attachedRigidbody() const;

  // Shape settings compared every step, so plain field writes take effect.
  struct ShapeKey {
    std::array<float, 8> v{};
    uintptr_t extra = 0;
    bool operator==(const ShapeKey&) const = default;
  };
  virtual ShapeKey shapeKey() const = 0;
  // Centre of the shape in the object's local space.
  virtual Vec3 localCenter() const { return Vec3(0.f); }
  // A new Bullet shape for the object's absolute scale; the caller owns it. Null when
  // the collider has nothing to collide with (an empty mesh).
  virtual btCollisionShape* CreateShape(const Vec3& scale, bool forDynamicBody) const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  friend class PhysicsWorld;
  Transient<ColliderBody*> m_body;  // owned by the world while registered
};

}  // namespace engine
