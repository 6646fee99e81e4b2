#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere; the radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
  TILTRUN_COMPONENT(SphereCollider)
 public:
  Vec3 center{0.f};
  float radius = 0.5f;

  ShapeKey shapeKey() const override;
  Vec3 localCenter() const override { return center; }
  btCollisionShape* CreateShape(const Vec3& scale, bool forDynamicBody) const override;
};

}  // namespace engine
