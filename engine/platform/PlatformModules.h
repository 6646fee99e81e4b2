#pragma once
// The SDL backend's modules: window and renderer (--screenshot, --width, ...), the sound
// device, and device input with the scripted --input timeline.
#include <memory>

#include "engine/core/AppModule.h"

namespace engine {

std::unique_ptr<AppModule> MakeVideoModule();
std::unique_ptr<AppModule> MakeAudioDeviceModule();
std::unique_ptr<AppModule> MakeInputDevicesModule();

}  // namespace engine
