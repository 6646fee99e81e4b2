/*
 * Builds Bullet's sphere from the collider's radius and the object's scale, and registers the
 * editable fields.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/data/TypeInfo.h"
#include "engine/physics/PhysicsInternals.h"

namespace engine {

namespace {
}

Collider::ShapeKey SphereCollider::shapeKey() const { return ShapeKey{{center.x, center.y, center.z, radius}, 0}; }

btCollisionShape* SphereCollider::CreateShape(const Vec3& scale, bool) const {
  const float s = std::max({scale.x, scale.y, scale.z});
  // The floor of 1e-4 keeps a zero radius or scale from giving an empty sphere; radius -0.5 at
  // scale (1, 2, 1) gives 1.
  return new btSphereShape(std::max(1e-4f, std::fabs(radius) * s));
}

// Reflection of this file's types; the folder's list calls it.
void RegisterSphereColliderTypes() {
  Register<SphereCollider>("SphereCollider", "Collider").Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius).Range("radius", 0, 1e4, true);
}

}  // namespace engine
