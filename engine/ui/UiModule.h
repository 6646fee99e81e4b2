#pragma once
// The UI pass of every frame.
#include <memory>

#include "engine/core/AppModule.h"

namespace engine {

std::unique_ptr<AppModule> MakeUiModule();

}  // namespace engine
