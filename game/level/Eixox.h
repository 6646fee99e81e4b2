#pragma once
#include "engine/core/Component.h"

namespace game {

// A fast endless shuttle: 20 units along its own x and back, 0.2 s each way, starting
// 0.2 s after its first frame.
class Eixox : public engine::Component {
  TILTRUN_COMPONENT(Eixox)
 protected:
  void Start() override;
};

}  // namespace game
