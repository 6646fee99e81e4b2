#include "game/core/SceneMaster.h"

#include "engine/core/Objects.h"

namespace game {

static auto reg = engine::Register<SceneMaster>("SceneMaster", "BaseBehaviour")
                      .Field("Checkpoints", &SceneMaster::Checkpoints)
                      .Command("Reset", &SceneMaster::Reset);

void SceneMaster::Reset() {
  Checkpoints.clear();
  for (Checkpoint* c : engine::FindObjectsOfType<Checkpoint>(true)) Checkpoints.emplace_back(c);
}

}  // namespace game
