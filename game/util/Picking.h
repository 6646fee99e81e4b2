#pragma once
#include "engine/core/Math.h"
#include "engine/render/Plane.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game::SceneQuery {

// What lies under a screen point: rays from a camera through the point (pixels, origin
// bottom-left, as the pointer reports them) against the physics colliders or a plane.
struct Picking {
  static constexpr float DefaultDistance = 1000.f;  // world units
  static constexpr int DefaultLayerMask = -1;       // every layer
  // The ground plane: through the origin, facing up.
  static constexpr engine::Plane DefaultPlane{{0.f, 1.f, 0.f}, 0.f};

  // The pointer's current position on the screen.
  static engine::Vec2 DefaultPosition();

  // The transform of the nearest collider on the layer mask within maxDistance, else
  // null. Without a camera nothing is hit.
  static engine::Transform* PickObject(const engine::Camera* camera);
  static engine::Transform* PickObject(const engine::Camera* camera, const engine::Vec2& screenPosition,
                                       int layerMask = DefaultLayerMask, float maxDistance = DefaultDistance);
  static engine::Transform* PickObject(const engine::Camera* camera, int layerMask, float maxDistance = DefaultDistance);

  // Where the ray meets the plane; on a miss (parallel, facing away, no camera) the
  // position is set to (0, 0, 0) and the answer is false.
  static bool PickPosition(const engine::Camera* camera, engine::Vec3& position);
  static bool PickPosition(const engine::Camera* camera, const engine::Vec2& screenPosition, engine::Vec3& position);
  static bool PickPosition(const engine::Camera* camera, const engine::Plane& plane, engine::Vec3& position);
  static bool PickPosition(const engine::Camera* camera, const engine::Vec2& screenPosition, const engine::Plane& plane,
                           engine::Vec3& position);
};

}  // namespace game::SceneQuery
