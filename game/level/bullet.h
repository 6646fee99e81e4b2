#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// A projectile that bursts on blocks, the player or falling ground: it leaves a copy of
// `explosion` where it was and goes away. Anything else it passes through.
class bullet : public engine::Component {
  TILTRUN_COMPONENT(bullet)
 public:
  engine::Handle<engine::GameObject> explosion;

 protected:
  void OnTriggerEnter(engine::Collider* other) override;
  bool wantsFrameCalls() const override { return false; }

 private:
  // Set once it has burst: two blocks touched in one step make one explosion.
  engine::Transient<bool> m_spent;
};

}  // namespace game
