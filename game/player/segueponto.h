#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

// The same smooth follow as `camera`, toward a target set in the scene, in the
// per-frame update; idle while no target is set.
class segueponto : public engine::Component {
  TILTRUN_COMPONENT(segueponto)
 public:
  engine::Handle<engine::Transform> target;
  float distance = 15.f;
  float height = 5.f;
  float heightDamping = 3.f;
  float rotationDamping = 3.f;

 protected:
  void Update() override;
};

}  // namespace game
