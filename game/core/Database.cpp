/*
 * Loads the "Database" asset on first use and keeps a handle to it, so later calls return the same
 * object until Forget drops it.
 */
#include "game/core/Database.h"

#include <stdexcept>

#include "engine/data/Resources.h"

namespace game {


namespace {
engine::Handle<Database> g_instance;
}

Database* Database::TouchInstance() {
  if (!g_instance) {
    std::string error;
    auto* asset = dynamic_cast<Database*>(engine::Resources::LoadAsset("Database", &error));
    // An asset of another type fails the cast and throws too; nothing is kept, so the next call
    // tries again.
    if (!asset) throw std::runtime_error("Não foi possivel encontrar o asset 'Database' na pasta Resources");
    g_instance = asset;
  }
  return g_instance.get();
}

void Database::Forget() { g_instance.reset(); }

// Reflection of this file's types; the folder's list calls it.
void RegisterDatabaseTypes() {
  engine::Register<Database>("Database", "ObservableAsset").Field("LevelConfigs", &Database::LevelConfigs);
}

}  // namespace game
