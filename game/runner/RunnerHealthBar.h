#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// The figure's health as a bar: `fill` is scaled along x from its left end.
class RunnerHealthBar : public engine::Component {
  TILTRUN_COMPONENT(RunnerHealthBar)
 public:
  engine::Handle<engine::Transform> fill;
  float width = 3.f;  // world units at full health

 protected:
  void Update() override;
};

}  // namespace game
