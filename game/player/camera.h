#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

// Smooth third-person follow: stands `distance` behind and `height` above the object
// tagged "Player", eases its height and heading toward the target's and looks at it.
// Runs after every per-frame update, so it sees where the target ended the frame.
class camera : public engine::Component {
  TILTRUN_COMPONENT(camera)
 public:
  engine::Handle<engine::Transform> target;  // looked up again every frame
  float distance = 10.f;
  float height = 5.f;
  float heightDamping = 2.f;
  float rotationDamping = 3.f;

  // One step of the follow for `self` toward `target` (shared with segueponto).
  static void Follow(engine::Transform& self, const engine::Transform& target, float distance, float height, float heightDamping,
                     float rotationDamping, float dt);

 protected:
  void LateUpdate() override;
};

}  // namespace game
