#include "game/core/SubCheckpoint.h"

#include "engine/data/TypeInfo.h"

namespace game {

// Reflection of this file's types; the folder's list calls it.
void RegisterSubCheckpointTypes() { engine::Register<SubCheckpoint>("SubCheckpoint", "Component"); }

}  // namespace game
