#include "game/level/DestroyThisObject.h"

#include "engine/core/Objects.h"
#include "engine/core/TypeInfo.h"

namespace game {

namespace {
auto reg = engine::Register<DestroyThisObject>("DestroyThisObject", "Component").Command("start", &DestroyThisObject::start);
}

void DestroyThisObject::start() { engine::Destroy(gameObject()); }

}  // namespace game
