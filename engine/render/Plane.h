#pragma once
#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {

// An infinite plane: the points p with dot(normal, p) + distance = 0 (normal of unit
// length), so the plane through `point` facing `normal` has distance -dot(normal, point).
struct Plane {
  Vec3 normal{0.f, 1.f, 0.f};
  float distance = 0.f;

  constexpr Plane() = default;
  constexpr Plane(const Vec3& n, float d) : normal(n), distance(d) {}
  static Plane Through(const Vec3& n, const Vec3& point) {
    const Vec3 u = glm::normalize(n);
    return {u, -glm::dot(u, point)};
  }
  float GetDistanceToPoint(const Vec3& p) const { return glm::dot(normal, p) + distance; }

  // Where the ray meets the plane, as a distance along it. A ray parallel to the plane
  // or pointing away from it never gets there: false with `enter` 0.
  bool Raycast(const Ray& ray, float& enter) const {
    enter = 0.f;
    const float along = glm::dot(normal, ray.direction);
    if (std::fabs(along) < 1e-6f) return false;
    const float t = -GetDistanceToPoint(ray.origin) / along;
    if (!(t >= 0.f)) return false;
    enter = t;
    return true;
  }
};

}  // namespace engine
