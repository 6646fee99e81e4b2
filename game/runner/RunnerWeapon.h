#pragma once
#include "engine/core/Component.h"

namespace game {

// A thrown weapon (or the sword's brief reach): the first enemy whose centre comes
// within `reach` across and `height` up or down is defeated, and a thrown weapon is
// used up. Measured directly rather than through trigger contacts: weapons and enemies
// are both moved by their transforms, and such pairs never touch in the physics world.
class RunnerWeapon : public engine::Component {
  TILTRUN_COMPONENT(RunnerWeapon)
 public:
  float reach = 0.9f;
  float height = 1.3f;
  bool usedUp = true;  // a thrown weapon goes with its hit; the sword's reach stays its tenth of a second

 protected:
  void Update() override;
};

}  // namespace game
