#include "game/core/SceneSingleton.h"

#include "engine/data/TypeInfo.h"

namespace game {
namespace {
}

// Reflection of this file's types; the folder's list calls it.
void RegisterSceneSingletonTypes() {
  engine::Register<SceneSingletonBase>("SceneSingleton", "BaseBehaviour");
}

}  // namespace game
