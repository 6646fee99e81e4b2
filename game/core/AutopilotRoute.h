#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Gizmos.h"

namespace game {

class AutopilotRoutePoint;

// The path the autopilot drives through one level segment, authored next to the
// segment's checkpoint: the points in order, from the respawn point to past the gate.
// It is also the designers' proof that the segment can be finished in time.
class AutopilotRoute : public engine::Component, public engine::GizmoDrawer {
  TILTRUN_COMPONENT(AutopilotRoute)
 public:
  std::vector<engine::Handle<AutopilotRoutePoint>> points;
  // Game seconds the autopilot may spend in the segment before the route counts as failed.
  float timeLimit = 60.f;

  void OnDrawGizmos() override;

 protected:
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace game
