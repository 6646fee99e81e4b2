#pragma once
#include "engine/core/Component.h"

namespace game {

// An animation-state marker with no behaviour of its own; animation data may name it.
class stop : public engine::Component {
  TILTRUN_COMPONENT(stop)
 protected:
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace game
