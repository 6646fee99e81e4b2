#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace game {

// The level camera's follower: keeps a fixed depth behind the ball along world z and
// leaves the camera's x, y and rotation where the scene put them.
class CameraFollow : public engine::Component {
  TILTRUN_COMPONENT(CameraFollow)
 public:
  engine::Handle<engine::Transform> target;  // the object tagged "Player", found at start
  float zOffset = -14.f;
  // Stops tracking; the camera then drifts forward on its own.
  bool isFinished = false;
  bool started = false;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine FindTarget();
};

}  // namespace game
