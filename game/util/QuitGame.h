#pragma once
#include "engine/core/Component.h"

namespace game {

// A button's way to close the game (the menu's Quit, shown on computers only).
class QuitGame : public engine::Component {
  TILTRUN_COMPONENT(QuitGame)
 public:
  void Quit();

 protected:
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace game
