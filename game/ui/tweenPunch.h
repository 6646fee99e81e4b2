#pragma once
#include "engine/core/Component.h"

namespace game {

// A badge that keeps calling for attention: a punch of its scale by (1, 1, 1) over 2 s,
// played forwards and back for ever.
class tweenPunch final : public engine::Component {
  TILTRUN_COMPONENT(tweenPunch)
 public:
  static constexpr float kDuration = 2.f;

 protected:
  void Start() override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace game
