#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// Put on a moving platform's volume: the player rides along while anything is inside
// and is set free (as a root object, where it is) when anything leaves. It does not
// look at tags, so any entry or exit moves the player.
class ChangeParent : public engine::Component {
  TILTRUN_COMPONENT(ChangeParent)
 public:
  engine::Handle<engine::GameObject> player1;  // found by the "Player" tag on the first frame

 protected:
  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
