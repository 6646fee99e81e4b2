#include "game/ui/tweenPunch.h"

#include "engine/async/Tween.h"
#include "engine/data/TypeInfo.h"
#include "game/core/ReducedMotion.h"

namespace game {

void tweenPunch::Start() {
  if (ReducedMotion::enabled()) return;  // a badge that pulses for ever is what the setting removes
  engine::Tween::PunchScale(transform(), engine::Vec3(1.f), kDuration).SetLoops(-1, engine::LoopType::PingPong);
}

// Reflection of this file's types; the folder's list calls it.
void RegistertweenPunchTypes() { engine::Register<tweenPunch>("tweenPunch", "Component"); }

}  // namespace game
