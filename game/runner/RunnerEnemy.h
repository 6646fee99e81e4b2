#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// An enemy of the runner: a thrown weapon or the sword's reach defeats it (a puff of
// smoke, a kill on the HUD); the figure running into it dies.
class RunnerEnemy : public engine::Component {
  TILTRUN_COMPONENT(RunnerEnemy)
 public:
  engine::Handle<engine::GameObject> deathEffect;
  bool defeated() const { return m_defeated; }
  void Defeat();

 protected:
  bool wantsFrameCalls() const override { return false; }

 private:
  bool m_defeated = false;
};

}  // namespace game
