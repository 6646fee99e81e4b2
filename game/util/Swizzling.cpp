/*
 * Builds a copy of a 3D vector with z replaced.
 */
#include "game/util/Swizzling.h"

namespace game::SceneQuery {

engine::Vec3 Swizzling::WithZ(const engine::Vec3& v, float newZ) { return {v.x, v.y, newZ}; }

}  // namespace game::SceneQuery
