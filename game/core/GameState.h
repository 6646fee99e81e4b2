#pragma once

namespace game {

// The level manager's state.
enum class GameState : int { Initializing = 0, Running = 1, InCheckpoint = 2, Restarting = 3, Gameover = 4 };

}  // namespace game
