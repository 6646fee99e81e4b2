#pragma once
#include "engine/core/Component.h"

namespace game {

// Keeps one object alive for the whole run: the first copy survives scene loads and
// every later copy (a reload of its scene) removes itself as it is created.
class Contador : public engine::Component {
  TILTRUN_COMPONENT(Contador)
 protected:
  void Awake() override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace game
