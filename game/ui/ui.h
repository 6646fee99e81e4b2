#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// Closes the menu's panels on the back key: when Escape goes down and no dialog is
// open, menu1, menu2 and menu3 are switched off. A press that closed one is taken, so
// the same press does nothing else.
class ui final : public engine::Component {
  TILTRUN_COMPONENT(ui)
 public:
  engine::Handle<engine::GameObject> menu1;
  engine::Handle<engine::GameObject> menu2;
  engine::Handle<engine::GameObject> menu3;

 protected:
  void Update() override;
};

}  // namespace game
