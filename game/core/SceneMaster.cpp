#include "game/core/SceneMaster.h"

#include "engine/core/Objects.h"

namespace game {


void SceneMaster::Reset() {
  Checkpoints.clear();
  for (Checkpoint* c : engine::FindObjectsOfType<Checkpoint>(true)) Checkpoints.emplace_back(c);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterSceneMasterTypes() {
  engine::Register<SceneMaster>("SceneMaster", "BaseBehaviour")
                        .Field("Checkpoints", &SceneMaster::Checkpoints)
                        .Command("Reset", &SceneMaster::Reset);
}

}  // namespace game
