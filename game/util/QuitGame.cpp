#include "game/util/QuitGame.h"

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/data/TypeInfo.h"

namespace game {

void QuitGame::Quit() {
  engine::Log::Info("Quit", this);
  engine::Platform::Quit();
}

// Reflection of this file's types; the folder's list calls it.
void RegisterQuitGameTypes() { engine::Register<QuitGame>("QuitGame", "Component").Command("Quit", &QuitGame::Quit); }

}  // namespace game
