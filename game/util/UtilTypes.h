#pragma once
// Every reflected type of game/util. Called once by the composition root (and by test
// programs) before the first scene loads; nothing here depends on static initialisers.

namespace game {

void RegisterAllUtilTypes();

}  // namespace game
