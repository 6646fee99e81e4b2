#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

namespace game {

// A lift field: every physics step, bodies with the player's tag inside the volume are
// pushed along the volume's own up axis, so turning the volume turns the push.
class Antigravidade : public engine::Component {
  TILTRUN_COMPONENT(Antigravidade)
 public:
  std::string TagPlayer = "Player";
  float Força = 450.f;
  engine::ForceMode ForceMode = engine::ForceMode::Force;
  bool UsarDeltaTime = true;
  bool DesativarGravidade = false;
  std::vector<engine::Handle<engine::Transform>> _alvos;  // bodies inside, in entry order

  // Editor reset: a trigger with the standard lift.
  void Reset();

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
