#pragma once
// The ball game's own options (--level, --autoplay, --autoplay-log), the saved progress
// before the first scene, and the services that outlive scene loads (sound, autopilot).
#include <memory>

#include "engine/core/AppModule.h"

namespace game {

std::unique_ptr<engine::AppModule> MakeGameModule();

}  // namespace game
