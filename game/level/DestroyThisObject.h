#pragma once
#include "engine/core/Component.h"

namespace game {

// A hook for scene and animation events: `start()` removes the object it sits on.
// The lower-case name is deliberate; it is not the engine's Start.
class DestroyThisObject : public engine::Component {
  TILTRUN_COMPONENT(DestroyThisObject)
 public:
  void start();

 protected:
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace game
