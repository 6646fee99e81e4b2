#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/GuiLabel.h"

namespace game {

// Tells the player, over every screen, when their settings and progress cannot be saved
// (a full disk, a read-only folder), and what to do. Lives on an object kept across
// scene loads; draws nothing while saves succeed.
class SaveNotice : public engine::Component, public engine::IImmediateGuiHandler {
  TILTRUN_COMPONENT(SaveNotice)
 public:
  void OnGUI() override;
  // The line shown, or "" while saves succeed.
  static std::string Text();
};

}  // namespace game
