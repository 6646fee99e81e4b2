#include "game/level/DestroyThisObject.h"

#include "engine/core/Objects.h"
#include "engine/data/TypeInfo.h"

namespace game {

namespace {
}

void DestroyThisObject::start() { engine::Destroy(gameObject()); }

// Reflection of this file's types; the folder's list calls it.
void RegisterDestroyThisObjectTypes() {
  engine::Register<DestroyThisObject>("DestroyThisObject", "Component").Command("start", &DestroyThisObject::start);
}

}  // namespace game
