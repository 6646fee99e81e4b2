#pragma once

namespace game {

// The control scheme the player picked in the settings (stored as an integer under
// "controllerType"). poder1 has no scheme of its own.
enum class ControllerType : int { Analogic = 0, Tilt = 1, Keyboard = 2, poder1 = 3 };

}  // namespace game
