#pragma once
#include "engine/core/Component.h"

namespace game {

// A marker with no behaviour; kept so scenes that carry it still load.
class SubCheckpoint : public engine::Component {
  TILTRUN_COMPONENT(SubCheckpoint)
 protected:
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace game
