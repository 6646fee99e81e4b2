#include "game/core/SubCheckpoint.h"

#include "engine/core/TypeInfo.h"

namespace game {
static auto reg = engine::Register<SubCheckpoint>("SubCheckpoint", "Component");
}
