#include "game/ui/TweenForTitle.h"

#include "engine/async/Tween.h"
#include "engine/data/TypeInfo.h"

namespace game {

void TweenForTitle::Start() {
  engine::Tween::ScaleTo(transform(), engine::Vec3(12.f, 5.f, 5.f), kDuration).SetLoops(-1, engine::LoopType::PingPong);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterTweenForTitleTypes() { engine::Register<TweenForTitle>("TweenForTitle", "Component"); }

}  // namespace game
