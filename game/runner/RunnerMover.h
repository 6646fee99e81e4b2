#pragma once
#include "engine/core/Component.h"

namespace game {

// Moves its object at a steady velocity in scaled time (houses and enemies scroll past
// the figure, thrown weapons fly ahead), spinning it about z, and removes it once it
// leaves the strip between minX and maxX.
class RunnerMover : public engine::Component {
  TILTRUN_COMPONENT(RunnerMover)
 public:
  engine::Vec3 velocity{-4.f, 0.f, 0.f};
  float spin = 0;  // degrees a second about z
  float minX = -16, maxX = 16;
  float lifetime = 0;  // seconds before it goes by itself; 0: only when it leaves the strip

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
