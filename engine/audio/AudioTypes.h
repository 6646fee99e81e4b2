#pragma once
// Every reflected type of engine/audio. Called once by the composition root (and by test
// programs) before the first scene loads; nothing here depends on static initialisers.

namespace engine {

void RegisterAllAudioTypes();

}  // namespace engine
