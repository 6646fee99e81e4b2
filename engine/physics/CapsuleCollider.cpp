/*
 * Builds a Bullet capsule along the chosen local axis from a full height and a radius, both scaled
 * to world units first. The raw settings also form the shape key, so editing one of them changes
 * the key.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeInfo.h"
#include "engine/physics/PhysicsInternals.h"

namespace engine {

namespace {
}

Collider::ShapeKey CapsuleCollider::shapeKey() const {
  return ShapeKey{{center.x, center.y, center.z, radius, height, static_cast<float>(direction)}, 0};
}

btCollisionShape* CapsuleCollider::CreateShape(const Vec3& scale, bool) const {
  int axis = direction;
  if (axis < 0 || axis > 2) {
    Log::Error("A capsule's direction must be 0 (X), 1 (Y) or 2 (Z), got " + std::to_string(direction), this);
    axis = 1;
  }
  // The two axes across the capsule, wrapped modulo 3: for axis 1 they are 2 and 0. The larger
  // scale sets the radius, because the cross-section has to stay round.
  const float a = scale[(axis + 1) % 3], b = scale[(axis + 2) % 3];
  const float r = std::max(1e-4f, std::fabs(radius) * std::max(a, b));
  // Bullet takes the length between the cap centres, so height 2 with radius 0.5 at unit scale
  // gives 1. A height below the diameter clamps to 0, which leaves a sphere.
  const float h = std::max(0.f, std::fabs(height) * scale[axis] - 2.f * r);
  switch (axis) {
    case 0: return new btCapsuleShapeX(r, h);
    case 2: return new btCapsuleShapeZ(r, h);
    default: return new btCapsuleShape(r, h);
  }
}

// Reflection of this file's types; the folder's list calls it.
void RegisterCapsuleColliderTypes() {
  Register<CapsuleCollider>("CapsuleCollider", "Collider")
                 .Field("center", &CapsuleCollider::center)
                 .Field("radius", &CapsuleCollider::radius)
                 .Range("radius", 0, 1e4, true)
                 .Field("height", &CapsuleCollider::height)
                 .Field("direction", &CapsuleCollider::direction);
}

}  // namespace engine
