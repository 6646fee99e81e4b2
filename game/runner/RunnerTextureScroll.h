#pragma once
#include "engine/core/Component.h"

namespace game {

// Slides its renderer's main texture along u in scaled time: the ground and the far
// hills move past the figure that runs on the spot.
class RunnerTextureScroll : public engine::Component {
  TILTRUN_COMPONENT(RunnerTextureScroll)
 public:
  float speed = 0.5f;  // texture widths a second

 protected:
  void Update() override;

 private:
  float m_u = 0;
};

}  // namespace game
