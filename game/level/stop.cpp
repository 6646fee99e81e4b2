#include "game/level/stop.h"

#include "engine/data/TypeInfo.h"

namespace game {

namespace {
}

// Reflection of this file's types; the folder's list calls it.
void RegisterstopTypes() {
  engine::Register<stop>("stop", "Component");
}

}  // namespace game
