#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (full edge lengths in local units) around `center`. Static boxes
// lying in one plane are merged into one for rolling.
class BoxCollider : public Collider {
  TILTRUN_COMPONENT(BoxCollider)
 public:
  Vec3 center{0.f};
  Vec3 size{1.f};

  ShapeKey shapeKey() const override;
  Vec3 localCenter() const override { return center; }
  btCollisionShape* CreateShape(const Vec3& scale, bool forDynamicBody) const override;
  // Half extents in world units for the object's absolute scale.
  Vec3 HalfExtents(const Vec3& scale) const;
};

}  // namespace engine
