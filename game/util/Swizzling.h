#pragma once
#include "engine/core/Math.h"

namespace game::SceneQuery {

struct Swizzling {
  static engine::Vec3 WithZ(const engine::Vec3& v, float newZ);
};

}  // namespace game::SceneQuery
