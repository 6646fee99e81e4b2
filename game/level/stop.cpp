#include "game/level/stop.h"

#include "engine/core/TypeInfo.h"

namespace game {

namespace {
auto reg = engine::Register<stop>("stop", "Component");
}

}  // namespace game
