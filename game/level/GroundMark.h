#pragma once
#include "engine/core/Component.h"

namespace game {

// Sets what it is on down on the ground below it when it starts: a launcher's burst left
// where a shell met the ball would otherwise hang in the air at the ball's height. It
// keeps `lift` above the first solid surface within `reach` below (triggers and the player
// do not count); with nothing below (over lava) the object stays where it was made.
class GroundMark : public engine::Component {
  TILTRUN_COMPONENT(GroundMark)
 public:
  float lift = 0.35f;
  float reach = 4.f;

 protected:
  void Start() override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace game
