#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// A switch volume: when an object with one of the tags enters, the listed objects are
// switched on, then the others off (so an object in both lists ends up off). Leaving
// does nothing.
class DetectaJogador : public engine::Component {
  TILTRUN_COMPONENT(DetectaJogador)
 public:
  std::vector<std::string> TagsParaAtivar;
  std::vector<engine::Handle<engine::GameObject>> AtivarObjetoAoEntrar;
  std::vector<engine::Handle<engine::GameObject>> DesativarObjetoAoEntrar;

  // Editor reset: a trigger that reacts to the player.
  void Reset();

 protected:
  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace game
