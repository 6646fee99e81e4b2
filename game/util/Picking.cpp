/*
 * Turns a screen point into a camera ray and tests it against the colliders or a plane. The
 * shorter overloads only fill in the pointer position, mask, distance or plane, and all lead to
 * the two full versions that do the work.
 */
#include "game/util/Picking.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace game::SceneQuery {

using namespace engine;

Vec2 Picking::DefaultPosition() { return Input::mousePosition(); }

Transform* Picking::PickObject(const Camera* camera) { return PickObject(camera, DefaultPosition(), DefaultLayerMask, DefaultDistance); }

Transform* Picking::PickObject(const Camera* camera, int layerMask, float maxDistance) {
  return PickObject(camera, DefaultPosition(), layerMask, maxDistance);
}

Transform* Picking::PickObject(const Camera* camera, const Vec2& screenPosition, int layerMask, float maxDistance) {
  if (!camera) return nullptr;
  const Ray ray = camera->ScreenPointToRay(screenPosition);
  RaycastHit hit;
  if (!Physics::Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask)) return nullptr;
  return hit.transform;
}

bool Picking::PickPosition(const Camera* camera, Vec3& position) { return PickPosition(camera, DefaultPosition(), DefaultPlane, position); }

bool Picking::PickPosition(const Camera* camera, const Vec2& screenPosition, Vec3& position) {
  return PickPosition(camera, screenPosition, DefaultPlane, position);
}

bool Picking::PickPosition(const Camera* camera, const Plane& plane, Vec3& position) {
  return PickPosition(camera, DefaultPosition(), plane, position);
}

bool Picking::PickPosition(const Camera* camera, const Vec2& screenPosition, const Plane& plane, Vec3& position) {
  // Set before the checks, so both failing returns leave the same value and never the caller's old
  // one.
  position = Vec3(0.f);
  if (!camera) return false;
  const Ray ray = camera->ScreenPointToRay(screenPosition);
  float enter = 0.f;
  if (!plane.Raycast(ray, enter)) return false;
  // enter is how far along the ray the plane lies: a ray of unit direction going straight down
  // from (2, 10, 3) meets DefaultPlane at 10, giving (2, 0, 3).
  position = ray.GetPoint(enter);
  return true;
}

}  // namespace game::SceneQuery
