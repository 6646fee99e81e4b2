#pragma once
// The runner's part of the command line: with --autoplay (declared by the game module)
// a run of "free" plays itself and its result line is printed at the end.
#include <memory>
#include <string>

#include "engine/core/AppModule.h"

namespace game {

std::unique_ptr<engine::AppModule> MakeRunnerModule();
// The runner's own scenes ("Splash", "menufree", "load", "free").
bool IsRunnerScene(const std::string& name);

}  // namespace game
