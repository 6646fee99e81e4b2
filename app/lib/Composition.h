#pragma once
// The composition root: which modules exist and in what order they start, and every
// folder's type registration. Read this file to learn the life of the program.
#include <memory>
#include <vector>

#include "engine/core/AppModule.h"

namespace app {

// Every reflected engine and game type, folder by folder. Safe to call again.
void RegisterAllTypes();

struct ModuleEntry {
  const char* name;
  std::unique_ptr<engine::AppModule> (*make)();
};
// The executable's modules in start order; they finish in that order and stop in reverse.
const std::vector<ModuleEntry>& Modules();

}  // namespace app
