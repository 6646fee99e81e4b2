/*
 * Turns a hit on an enemy into its kill count, sound, optional effect and removal, all in one call
 * that takes effect once.
 */
#include "game/runner/RunnerEnemy.h"

#include <string>

#include "engine/core/Objects.h"
#include "engine/data/TypeInfo.h"
#include "game/runner/InGameUI0.h"
#include "game/runner/SoundController.h"

namespace game {

void RunnerEnemy::Defeat() {
  if (m_defeated) return;
  // Set before the side effects, so a repeated call cannot count a second kill. Code that searches
  // for enemies reads it through defeated() to pass over this one.
  m_defeated = true;
  if (InGameUI0* ui = InGameUI0::staticInstance()) ++ui->InGameKills;
  if (auto* s = SoundController::Static()) s->playCoinHit();
  if (deathEffect) engine::Instantiate(deathEffect.get(), transform()->position(), engine::Quat(1.f, 0.f, 0.f, 0.f));
  engine::Destroy(gameObject());
}

// Reflection of this file's types; the folder's list calls it.
void RegisterRunnerEnemyTypes() {
  engine::Register<RunnerEnemy>("RunnerEnemy", "Component")
      .Field("deathEffect", &RunnerEnemy::deathEffect)
      .Command("Defeat", &RunnerEnemy::Defeat);
}

}  // namespace game
