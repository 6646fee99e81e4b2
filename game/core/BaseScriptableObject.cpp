#include "game/core/BaseScriptableObject.h"

#include "engine/core/TypeInfo.h"

namespace game {
namespace {
auto reg = engine::Register<BaseScriptableObject>("BaseScriptableObject", "Asset");
}
}  // namespace game
