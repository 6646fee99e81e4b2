/*
 * Makes new vectors from the components of an existing one, either replacing one component or
 * dropping an axis; the argument stays unchanged.
 */
#pragma once
#include "engine/core/Math.h"

namespace game::SceneQuery {

struct Swizzling {
  static engine::Vec2 WithX(const engine::Vec2& v, float newX) { return {newX, v.y}; }
  static engine::Vec2 WithY(const engine::Vec2& v, float newY) { return {v.x, newY}; }
  static engine::Vec3 WithX(const engine::Vec3& v, float newX) { return {newX, v.y, v.z}; }
  static engine::Vec3 WithY(const engine::Vec3& v, float newY) { return {v.x, newY, v.z}; }
  static engine::Vec3 WithZ(const engine::Vec3& v, float newZ);

  static engine::Vec2 XY(const engine::Vec3& v) { return {v.x, v.y}; }
  // The z component lands in the result's y: (1, 2, 3) gives (1, 3).
  static engine::Vec2 XZ(const engine::Vec3& v) { return {v.x, v.z}; }
  static engine::Vec2 YZ(const engine::Vec3& v) { return {v.y, v.z}; }
};

}  // namespace game::SceneQuery
