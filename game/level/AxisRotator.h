#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Turns its object about its own axes by Euler rates (degrees per second) times `smooth`.
class AxisRotator : public engine::Component {
  TILTRUN_COMPONENT(AxisRotator)
 public:
  engine::Vec3 Axis{0.f};
  float smooth = 1.f;

 protected:
  void Update() override;
};

}  // namespace game
