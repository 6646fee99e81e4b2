#pragma once
#include "engine/core/Component.h"

namespace game {

// The menu title's breathing: from its own scale toward (12, 5, 5) in 0.5 s and back,
// for ever (the tween library's default easing).
class TweenForTitle final : public engine::Component {
  TILTRUN_COMPONENT(TweenForTitle)
 public:
  static constexpr float kDuration = 0.5f;

 protected:
  void Start() override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace game
