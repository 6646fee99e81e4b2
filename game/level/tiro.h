#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// A launcher: each shot drops a copy of the projectile template where the player is.
// Scenes wire `shootBullet` to whatever should fire it (a timer, a trigger).
class tiro : public engine::Component {
  TILTRUN_COMPONENT(tiro)
 public:
  engine::Handle<engine::GameObject> bulletTemplate;
  engine::Handle<engine::Transform> player;

  // The copy keeps the template's rotation; returns it (null when unconfigured).
  engine::GameObject* shootBullet();

 protected:
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace game
