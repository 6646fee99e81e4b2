#include "game/ui/tweenPunch.h"

#include "engine/async/Tween.h"
#include "engine/data/TypeInfo.h"

namespace game {

void tweenPunch::Start() {
  engine::Tween::PunchScale(transform(), engine::Vec3(1.f), kDuration).SetLoops(-1, engine::LoopType::PingPong);
}

// Reflection of this file's types; the folder's list calls it.
void RegistertweenPunchTypes() { engine::Register<tweenPunch>("tweenPunch", "Component"); }

}  // namespace game
