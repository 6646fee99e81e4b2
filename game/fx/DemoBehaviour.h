#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Sample data for editor tooling; no behaviour in the running game.
class DemoBehaviour : public engine::Component {
  TILTRUN_COMPONENT(DemoBehaviour)
 public:
  std::vector<std::string> wishlist;
  std::vector<engine::Vec2> points;

 protected:
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace game
