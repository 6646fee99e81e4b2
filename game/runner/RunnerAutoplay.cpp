/*
 * Drives a run by setting the same request flags on InGameUI0 that start an attack or a jump, then
 * reports once the figure is dead. Each frame Update first handles the end of the run, then the
 * nearest enemy ahead, and looks at coins only when no enemy is close. Finish leaves its JSON line
 * in a static string, so the text outlives this component and its scene.
 */
#include "game/runner/RunnerAutoplay.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/TypeInfo.h"
#include "game/runner/InGameUI0.h"
#include "game/runner/PlayerController.h"
#include "game/runner/RunnerEnemy.h"
#include "game/runner/Totalcoins.h"

namespace game {

using State = PlayerController::playerStates;

void RunnerAutoplay::Update() {
  if (m_finished) return;
  InGameUI0* ui = InGameUI0::staticInstance();
  PlayerController* player = engine::FindFirstObjectOfType<PlayerController>();
  if (!ui) return;
  if (!player || PlayerController::presentPlayerState == State::dead) {
    // Let the score board settle (its count and the stored total) before reporting.
    m_afterDeath += engine::Time::unscaledDeltaTime();
    // Counted in unscaled time, so a stopped time scale cannot hold the report back.
    if (m_afterDeath >= 0.5f) Finish();
    return;
  }
  if (PlayerController::presentPlayerState != State::run) return;
  const engine::Vec3 me = player->transform()->position();
  // 1e9 means that no enemy is ahead. Defeated enemies and those level with or behind the figure
  // never lower it.
  float nearest = 1e9f;
  for (RunnerEnemy* e : engine::FindObjectsOfType<RunnerEnemy>()) {
    const float dx = e->transform()->position().x - me.x;
    if (!e->defeated() && dx > 0 && dx < nearest) nearest = dx;
  }
  if (nearest < 1e9f) {
    // At 3 units a shuriken is thrown, or a kunai when no shuriken are left; at 1.5 the sword
    // strikes; at 1.0 the figure jumps if it can. Between 1.7 and 2.2 no action is chosen.
    if (nearest < 4.5f && nearest > 2.2f && player->numberOfShuriken > 0) ui->isShurikenAttack = true;
    else if (nearest < 4.5f && nearest > 2.2f && player->numberOfKunai > 0) ui->isKunaiAttack = true;
    else if (nearest <= 1.7f && nearest > 1.2f) ui->isSwordAttack = true;
    else if (nearest <= 1.2f && player->canJump) ui->isJump = true;
    // A close enemy has the frame to itself, so no coin jump is added to an attack.
    if (nearest <= 2.2f) return;
  }
  // Coins and pick-ups overhead and just ahead: jump for them.
  for (engine::GameObject* c : engine::FindGameObjectsWithTag("Coins")) {
    const engine::Vec3 p = c->transform()->position();
    if (p.x - me.x > 0.4f && p.x - me.x < 1.2f && p.y - me.y > 1.2f && player->canJump) {
      ui->isJump = true;
      break;
    }
  }
}

void RunnerAutoplay::Finish() {
  // Makes Update return at once from now on, so the run is reported a single time.
  m_finished = true;
  InGameUI0* ui = InGameUI0::staticInstance();
  nlohmann::json line = {{"coins", ui ? ui->coins : 0},
                         {"high", engine::PlayerPrefs::GetInt("high", 0)},
                         {"TotalCoins", engine::PlayerPrefs::GetInt(Totalcoins::kKey, 0)}};
  s_result = line.dump();
  engine::Log::Info("Runner autoplay: the run ended " + s_result, this);
  // Saved before the quit request, so the stored values are written first.
  engine::PlayerPrefs::Save();
  if (quitWhenDone) engine::Platform::Quit();
}

// Reflection of this file's types; the folder's list calls it.
void RegisterRunnerAutoplayTypes() {
  engine::Register<RunnerAutoplay>("RunnerAutoplay", "Component").Field("quitWhenDone", &RunnerAutoplay::quitWhenDone);
}

}  // namespace game
