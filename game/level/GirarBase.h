#pragma once
#include "engine/core/Component.h"

namespace game {

// Spins its object about its own up axis at a steady rate.
class GirarBase : public engine::Component {
  TILTRUN_COMPONENT(GirarBase)
 public:
  float Velocidade = 0.f;  // degrees per second

 protected:
  void Update() override;
};

}  // namespace game
