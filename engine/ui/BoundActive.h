#pragma once
#include "engine/ui/BoundView.h"

namespace engine {

class GameObject;

// Shows or hides an object by a published bool (a number or text counts as true when
// non-zero or non-empty). Put it on an object that stays active when `target` is
// another object.
class BoundActive final : public BoundView {
  TILTRUN_COMPONENT(BoundActive)
 public:
  Handle<GameObject> target;  // this object when unset
  bool invert = false;

 protected:
  void Apply(const Value& value) override;
};

}  // namespace engine
