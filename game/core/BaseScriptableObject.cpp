#include "game/core/BaseScriptableObject.h"

#include "engine/data/TypeInfo.h"

namespace game {
namespace {
}

// Reflection of this file's types; the folder's list calls it.
void RegisterBaseScriptableObjectTypes() {
  engine::Register<BaseScriptableObject>("BaseScriptableObject", "Asset");
}

}  // namespace game
