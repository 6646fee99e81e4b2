#include "game/player/KeyboardController.h"

#include "engine/core/TypeInfo.h"
#include "engine/input/Input.h"
#include "game/player/Ball.h"

namespace game {

namespace {
auto reg = engine::Register<KeyboardController>("KeyboardController", "BallController");
}  // namespace

void KeyboardController::Update() {
  if (!canControl()) return;
  ball->Move(engine::Input::GetAxisRaw("Horizontal"), engine::Input::GetAxisRaw("Vertical"));
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) ball->Jump();
}

}  // namespace game
