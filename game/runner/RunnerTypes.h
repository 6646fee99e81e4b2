#pragma once

namespace game {

// Registers every type of game/runner (the ninja runner) with the reflection registry.
void RegisterAllRunnerTypes();

}  // namespace game
