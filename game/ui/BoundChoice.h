#pragma once
#include "engine/ui/BoundView.h"

namespace game {

// Marks the picked option of a choice: shows `target` while the published member
// equals `choice` (names compare ignoring letter case, so "tilt" matches "Tilt").
class BoundChoice final : public engine::BoundView {
  TILTRUN_COMPONENT(BoundChoice)
 public:
  engine::Value choice;
  engine::Handle<engine::GameObject> target;  // this object when unset

  static bool Matches(const engine::Value& value, const engine::Value& choice);

 protected:
  void Apply(const engine::Value& value) override;
};

}  // namespace game
