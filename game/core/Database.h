#pragma once
#include <vector>

#include "engine/data/Observable.h"
#include "game/core/NewLevelConfig.h"

namespace game {

// Every level configuration in play order; the resource "Database".
class Database : public engine::ObservableAsset {
  TILTRUN_ASSET(Database)
 public:
  std::vector<NewLevelConfig*> LevelConfigs;

  // Throws std::runtime_error("Não foi possivel encontrar o asset 'Database' na pasta Resources")
  // when the resource is missing.
  static Database* instance() { return TouchInstance(); }
  static Database* TouchInstance();
  // Forgets the loaded asset (tests that switch asset folders).
  static void Forget();
};

}  // namespace game
