/*
 * Records a moving object's path as spaced points and plays it back in reverse as a tween.
 * RestartPath comes first, since distances are measured from the last point it sets.
 */
#include "game/core/PathRecorder.h"

#include "engine/core/Component.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Gizmos.h"

namespace game {

using namespace engine;

void PathRecorder::RestartPath(const Vec3& start) {
  startPos = lastPos = start;
  travelledPaths = {start};
}

float PathRecorder::RecordPosition(const Vec3& position, float minDistance) {
  const Vec3 d = position - lastPos;
  const float distance = glm::dot(d, d);
  // Both sides are squared: a limit of 0.25 means half a unit. Below it lastPos stays put, so slow
  // movement adds up until a point is due.
  if (distance >= minDistance) {
    travelledPaths.push_back(position);
    lastPos = position;
  }
  return distance;
}

std::vector<Vec3> PathRecorder::RewindPoints() const {
  std::vector<Vec3> points(travelledPaths.rbegin(), travelledPaths.rend());
  // Gives the tween at least one point to move to.
  if (points.empty()) points.push_back(startPos);
  return points;
}

Tween PathRecorder::GlideBack(Transform* t) const {
  Tween tween = Tween::MovePath(t, RewindPoints(), 0.9f, PathOptions{5, PathMode::Full3D});
  tween.SetEase(Ease::InOutSine).SetFixedStep();
  return tween;
}

void PathRecorder::DrawPathGizmos(const Component& owner, const Color& color) const {
  if (travelledPaths.empty()) return;
  auto* sphere = owner.GetComponent<SphereCollider>();
  const float r = sphere ? sphere->radius * 0.5f : 0.25f;
  Gizmos::setColor(Color(color.r, color.g, color.b, color.a * 0.75f));
  for (const Vec3& p : travelledPaths) Gizmos::DrawSphere(p, r);
}

}  // namespace game
