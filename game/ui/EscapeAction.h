#pragma once
#include "engine/core/Component.h"
#include "engine/data/SceneEvent.h"

namespace game {

// The back key's last meaning in a scene: when Escape (Android back) comes up and
// neither a dialog nor an open panel took that press, OnEscape runs.
class EscapeAction final : public engine::Component {
  TILTRUN_COMPONENT(EscapeAction)
 public:
  engine::SceneEvent OnEscape;

 protected:
  void Update() override;
};

}  // namespace game
