#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis (`direction`: 0 X, 1 Y, 2 Z); `height` is the full
// length including both caps.
class CapsuleCollider : public Collider {
  TILTRUN_COMPONENT(CapsuleCollider)
 public:
  Vec3 center{0.f};
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;

  ShapeKey shapeKey() const override;
  Vec3 localCenter() const override { return center; }
  btCollisionShape* CreateShape(const Vec3& scale, bool forDynamicBody) const override;
};

}  // namespace engine
