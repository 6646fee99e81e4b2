#pragma once
#include "engine/core/Component.h"

namespace game {

// A body launched upwards once; while it sinks below the lowest height it has reached,
// its rotation is held at a slight tilt.
class sobedesce : public engine::Component {
  TILTRUN_COMPONENT(sobedesce)
 public:
  float posicaoY = 0.f;  // lowest height seen so far (run-time state)

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
