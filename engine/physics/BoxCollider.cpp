/*
 * Turns a box's centre and edge lengths into a Bullet box shape, and into the key that reveals
 * edited fields. The centre stays out of the shape itself and is reported through localCenter.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/data/TypeInfo.h"
#include "engine/physics/PhysicsInternals.h"

namespace engine {

namespace {
}

Collider::ShapeKey BoxCollider::shapeKey() const {
  return ShapeKey{{center.x, center.y, center.z, size.x, size.y, size.z}, 0};
}

// The floor keeps a flat box from having zero thickness: at scale 3, size 2 gives 3 and size 0
// gives 0.0001.
Vec3 BoxCollider::HalfExtents(const Vec3& scale) const { return glm::max(glm::abs(size) * scale * 0.5f, Vec3(1e-4f)); }

btCollisionShape* BoxCollider::CreateShape(const Vec3& scale, bool) const {
  return new btBoxShape(ToBt(HalfExtents(scale)));
}

// Reflection of this file's types; the folder's list calls it.
void RegisterBoxColliderTypes() {
  Register<BoxCollider>("BoxCollider", "Collider").Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

}  // namespace engine
