#include "game/core/SceneSingleton.h"

#include "engine/core/TypeInfo.h"

namespace game {
namespace {
auto reg = engine::Register<SceneSingletonBase>("SceneSingleton", "BaseBehaviour");
}
}  // namespace game
