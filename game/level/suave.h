#pragma once
#include "engine/core/Component.h"

namespace game {

// A gentle endless sway: 0.05 units along its own x and back, once a second each way.
class suave : public engine::Component {
  TILTRUN_COMPONENT(suave)
 protected:
  void Start() override;
};

}  // namespace game
