#pragma once

namespace game {

// The power option of the settings (stored as an integer under "poder").
enum class TipoPoder : int { poder1 = 0, poder2 = 1, poder3 = 2 };

}  // namespace game
