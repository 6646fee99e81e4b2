#pragma once
#include "engine/core/Component.h"

namespace game {

// Keeps its object through every later scene load.
class ExampleClass : public engine::Component {
  TILTRUN_COMPONENT(ExampleClass)
 protected:
  void Awake() override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace game
