#include "game/level/suave.h"

#include "engine/async/Tween.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"

namespace game {

namespace {
constexpr float kDistance = 0.05f;
constexpr float kSeconds = 1.f;
}  // namespace

void suave::Start() {
  engine::Tween::MoveBy(transform(), transform()->right() * kDistance, kSeconds)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::PingPong)
      .SetDelay(0.f);
}

// Reflection of this file's types; the folder's list calls it.
void RegistersuaveTypes() {
  engine::Register<suave>("suave", "Component");
}

}  // namespace game
