#pragma once
#include "engine/core/Math.h"

namespace engine {

// A half line: origin and unit direction.
struct Ray {
  Vec3 origin{0.f};
  Vec3 direction{0.f, 0.f, 1.f};

  Ray() = default;
  Ray(const Vec3& o, const Vec3& d) : origin(o), direction(glm::length(d) > 0.f ? glm::normalize(d) : Vec3(0.f, 0.f, 1.f)) {}
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
