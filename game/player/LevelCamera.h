#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

// The level camera: the smooth third-person follow (`camera::Follow`) on a pivot that
// stands a little ahead of the ball and faces `heading` (a rolling ball's own rotation
// spins, so it cannot give one). The camera eases its height after the ball, so lifts,
// ramps and drops stay in view, and turns when a scene sets a new heading.
class LevelCamera : public engine::Component {
  TILTRUN_COMPONENT(LevelCamera)
 public:
  engine::Handle<engine::Transform> target;  // the object tagged "Player", looked up until found
  float distance = 8.f;
  float height = 4.6f;
  float heightDamping = 3.f;
  float rotationDamping = 2.f;
  float heading = 0.f;    // degrees about y; 0 looks along +z
  float lookAhead = 3.f;  // the pivot stands this far ahead of the ball, along the heading
  // An upright phone widens the view to show as much across as a landscape screen.
  float minHorizontalFov = 62.f;
  float maxVerticalFov = 88.f;

  void SetHeading(float degrees) { heading = degrees; }
  engine::Transform* pivot() const { return m_pivot.get(); }

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Handle<engine::Transform> m_pivot;
  bool m_placed = false;
  float m_baseFov = 0.f;
};

}  // namespace game
