#pragma once
// Small helpers shared by the physics sources.
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsInternals.h"

namespace engine {

inline bool SameTransform(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f && std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.f) < 1e-6f;
}

inline int Depth(const Transform* t) {
  int d = 0;
  for (; t->parent(); t = t->parent()) ++d;
  return d;
}


}  // namespace engine
