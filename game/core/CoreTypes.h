#pragma once
// Every reflected type of game/core. Called once by the composition root (and by test
// programs) before the first scene loads; nothing here depends on static initialisers.

namespace game {

void RegisterAllCoreTypes();

}  // namespace game
