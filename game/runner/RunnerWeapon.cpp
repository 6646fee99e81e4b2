/*
 * Tests every live enemy against a box around the weapon each frame and defeats those inside,
 * stopping at the first when the weapon is used up.
 */
#include "game/runner/RunnerWeapon.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/data/TypeInfo.h"
#include "game/runner/RunnerEnemy.h"

namespace game {

void RunnerWeapon::Update() {
  const engine::Vec3 p = transform()->position();
  for (RunnerEnemy* e : engine::FindObjectsOfType<RunnerEnemy>()) {
    // A defeated enemy that is still listed must not use up another weapon.
    if (e->defeated()) continue;
    const engine::Vec3 q = e->transform()->position();
    // With the defaults, an enemy 0.8 across and 1.0 up is hit; one 1.0 across is missed.
    if (std::abs(q.x - p.x) > reach || std::abs(q.y - p.y) > height) continue;
    e->Defeat();
    if (usedUp) {
      engine::Destroy(gameObject());
      // Without this return one thrown weapon could defeat several enemies in a frame.
      return;
    }
  }
}

// Reflection of this file's types; the folder's list calls it.
void RegisterRunnerWeaponTypes() {
  engine::Register<RunnerWeapon>("RunnerWeapon", "Component")
      .Field("reach", &RunnerWeapon::reach)
      .Field("height", &RunnerWeapon::height)
      .Field("usedUp", &RunnerWeapon::usedUp);
}

}  // namespace game
