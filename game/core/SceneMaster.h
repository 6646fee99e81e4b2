#pragma once
#include <vector>

#include "game/core/Checkpoint.h"
#include "game/core/SceneSingleton.h"

namespace game {

// The scene's checkpoints in level order: the first is the default start, the last the
// final gate.
class SceneMaster : public SceneSingleton<SceneMaster> {
  TILTRUN_COMPONENT(SceneMaster)
 public:
  std::vector<engine::Handle<Checkpoint>> Checkpoints;
  // Editor reset: every checkpoint loaded, inactive ones too.
  void Reset();
};

}  // namespace game
