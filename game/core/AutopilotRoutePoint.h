#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace game {

// One stop of a segment's autopilot route: the object's position is where the ball
// heads. Optional: jump on arrival, hold until the segment's door is open, or hold until
// a moving object (platform, spinner) is where it should be; ride a moving object.
class AutopilotRoutePoint : public engine::Component {
  TILTRUN_COMPONENT(AutopilotRoutePoint)
 public:
  float radius = 0.8f;    // counts as reached within this distance (horizontal)
  float speed = 5.f;      // top speed towards this point, world units per second
  bool stop = false;      // arrive slowly instead of rolling through
  bool jump = false;      // jump once the point is reached
  bool waitForDoor = false;  // hold here until the current checkpoint's door is open

  // Hold here until `waitTarget` is within `waitRadius` of `waitPoint` (a world point);
  // with `waitFar`, until it is farther than that.
  engine::Handle<engine::Transform> waitTarget;
  engine::Vec3 waitPoint{0.f};
  float waitRadius = 1.f;
  bool waitFar = false;
  // Minimum height of the ball before the point counts as reached (lifts).
  float minHeight = -1000.f;

  // While heading for this point, chase this moving object instead of the point itself
  // (riding a platform); the point is reached when its wait condition holds.
  engine::Handle<engine::Transform> follow;

  bool WaitSatisfied() const;

 protected:
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace game
