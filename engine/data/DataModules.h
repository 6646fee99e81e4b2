#pragma once
// The data layer's modules: the assets folder and scene files, the preferences store
// (--prefs, --print-prefs) and the --call option.
#include <memory>

#include "engine/core/AppModule.h"

namespace engine {

std::unique_ptr<AppModule> MakeDataModule();
std::unique_ptr<AppModule> MakePrefsModule();
std::unique_ptr<AppModule> MakeCallModule();

}  // namespace engine
