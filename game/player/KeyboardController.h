#pragma once
#include "game/player/BallController.h"

namespace game {

// Keys (and a gamepad's left stick and south button): raw axes to Move, Space to Jump.
class KeyboardController : public BallController {
  TILTRUN_COMPONENT(KeyboardController)
 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
