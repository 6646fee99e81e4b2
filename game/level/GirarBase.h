#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

// Spins its object about its own up axis at a steady rate. It turns after every fixed
// step (not every frame): what it spins carries or pushes the ball, so the turn the
// physics sees must not depend on the frame rate.
class GirarBase : public engine::Component {
  TILTRUN_COMPONENT(GirarBase)
 public:
  float Velocidade = 0.f;  // degrees per second

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Spin();
  engine::Transient<engine::Coroutine> m_spin;
};

}  // namespace game
