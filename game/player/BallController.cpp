#include "game/player/BallController.h"

#include "engine/core/Objects.h"
#include "engine/data/TypeInfo.h"
#include "engine/ui/EventData.h"
#include "game/core/GameManager.h"
#include "game/player/Ball.h"
#include "game/util/ExposeAttribute.h"

namespace game {

namespace {
}  // namespace

void BallController::Start() {
  ball = engine::FindFirstObjectOfType<Ball>();
  gameManager = GameManager::Instance();
}

bool BallController::canControl() const {
  if (!ball) return false;
  if (!gameManager) return true;
  if (gameManager->paused) return false;
  const GameState s = gameManager->state();
  return s == GameState::Running || s == GameState::InCheckpoint;
}

void BallController::TouchRegion_OnPointerDown(engine::PointerEventData&) {
  // A scheme switched off for this level must not jump through a shared area.
  if (!isActiveAndEnabled()) return;
  if (canControl() && ball) ball->Jump();
}

// Reflection of this file's types; the folder's list calls it.
void RegisterBallControllerTypes() {
  engine::Register<BallController>("BallController", "BaseBehaviour")
                 .Field("ball", &BallController::ball, {.readOnly = true})
                 .Field("gameManager", &BallController::gameManager, {.readOnly = true})
                 .Property("canControl", &BallController::canControl, nullptr, ExposeAttribute());
}

}  // namespace game
