#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// A fog-colour volume: any collider entering its trigger sets the scene's fog colour to
// `themePack_Pastel`, which stays after it leaves.
class corfog : public engine::Component {
  TILTRUN_COMPONENT(corfog)
 public:
  engine::Color themePack_Pastel{0.f, 0.f, 0.f, 0.f};

 protected:
  void OnTriggerEnter(engine::Collider* other) override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace game
