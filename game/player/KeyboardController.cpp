#include "game/player/KeyboardController.h"

#include "engine/data/TypeInfo.h"
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"
#include "game/player/Ball.h"

namespace game {

namespace {
}  // namespace

void KeyboardController::Start() {
  BallController::Start();
  engine::KeyBindings::ApplyToAxes();  // the player's roll keys drive the axes read below
}

void KeyboardController::Update() {
  if (!canControl()) return;
  ball->Move(engine::Input::GetAxisRaw("Horizontal"), engine::Input::GetAxisRaw("Vertical"));
  if (engine::KeyBindings::Down(engine::KeyAction::Jump)) ball->Jump();
}

// Reflection of this file's types; the folder's list calls it.
void RegisterKeyboardControllerTypes() {
  engine::Register<KeyboardController>("KeyboardController", "BallController");
}

}  // namespace game
